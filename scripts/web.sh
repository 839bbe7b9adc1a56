#!/usr/bin/env bash
# Builds the browser site and serves it on http://localhost:8080 (Ctrl-C stops it), precompressed
# and with cache headers (scripts/serve-site.py).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
port="${PORT:-8080}"
echo "Open http://localhost:$port on this machine, or http://THIS-MACHINE:$port on a phone on the same network"
exec python3 scripts/serve-site.py --port "$port" build/web/site
