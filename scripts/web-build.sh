#!/usr/bin/env bash
# Builds the browser site into build/web/site: the wasm module (preset "web"), the JS host of
# web/, its npm dependencies, the content package, the font, the icons and the offline worker,
# with files named by content hash and precompressed (scripts/web-site.py).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang-19 lld-19 libc++-19-dev-wasm32 libclang-rt-19-dev-wasm32 nlohmann-json3-dev
          fonts-dejavu-core cmake ninja-build python3 fonttools python3-brotli)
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
mkdir -p "$site/vendor/browser_wasi_shim" "$site/icons"
cp web/index.html web/manifest.webmanifest "$site/"
# The host's modules: every .js of web/ but the offline worker, which web-site.py writes.
find web -maxdepth 1 -name '*.js' ! -name sw.js -exec cp {} "$site/" \;
cp -r web/host web/shim "$site/"
/usr/bin/python3 scripts/web-shared.py "$site/shared.js"
cp web/node_modules/@bjorn3/browser_wasi_shim/dist/*.js "$site/vendor/browser_wasi_shim/"
cp web/node_modules/fflate/esm/browser.js "$site/vendor/fflate.js"
cp packaging/icon-192.png packaging/icon-512.png packaging/icon-maskable-512.png "$site/icons/"
# The package as it ships, for running the native app on the same content; the page loads the
# hashed copies of web-site.py.
cp -r content "$site/content"
rm -rf "$site/content/images/src"
/usr/bin/python3 scripts/web-site.py "$site" content build/web/src/app/web/exam-web.wasm \
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

wasm=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["wasm"])' "$site/assets.json")
echo "site: $site (wasm $(stat -c %s "$site/$wasm") bytes, $(stat -c %s "$site/$wasm.br") as brotli)"
