#!/usr/bin/env bash
# Builds the browser site and runs the browser tests in headless chromium (phone emulation).
# Installs chromium (Debian) and the npm packages of web/ (lockfile) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
if ! command -v chromium >/dev/null; then
  echo "Installing: chromium"
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
cd web
node tests/run.mjs ../build/web/site ../build/web/screenshots
