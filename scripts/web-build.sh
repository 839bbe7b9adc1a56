#!/usr/bin/env bash
# Builds the browser site into build/web/site: the wasm module (preset "web"), the JS host of
# web/, its npm dependencies, the content package, the font, the icons and the offline worker.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang-19 lld-19 libc++-19-dev-wasm32 libclang-rt-19-dev-wasm32 nlohmann-json3-dev
          fonts-dejavu-core cmake ninja-build python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
(cd web && npm ci --no-audit --no-fund --loglevel=error)

site=build/web/site
rm -rf "$site"
mkdir -p "$site/vendor" "$site/fonts" "$site/icons"
cp web/index.html web/host.js web/canvas.js web/storage.js web/journal.js web/manifest.webmanifest "$site/"
cp build/web/src/app/web/exam-web.wasm "$site/"
cp -r web/node_modules/@bjorn3/browser_wasi_shim/dist "$site/vendor/browser_wasi_shim"
cp web/node_modules/fflate/esm/browser.js "$site/vendor/fflate.js"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$site/fonts/"
cp packaging/icon-192.png packaging/icon-512.png "$site/icons/"
cp -r content "$site/content"
(cd "$site/content" && find . -type f ! -name files.json | sed 's#^\./##' | sort |
  python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))' > files.json)

# The worker names this build by the hash of everything it caches.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's#^\./##' | sort)
version=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(echo "$files" | python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))')
python3 - "$version" "$list" > "$site/sw.js" <<'PY'
import sys
text = open("web/sw.js").read()
print(text.replace("__VERSION__", sys.argv[1]).replace("__FILES__", sys.argv[2]), end="")
PY

wasm="$site/exam-web.wasm"
echo "site: $site (wasm $(stat -c %s "$wasm") bytes, $(gzip -9c "$wasm" | wc -c) gzipped)"
