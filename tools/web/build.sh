#!/usr/bin/env bash
# Builds the browser version into build/web/site: our page, the game's JavaScript, WebAssembly and
# packed files, each beside its gzip form for the server. Installs what it needs first; the
# WebAssembly libraries come from the per-machine prefix (deps.sh), built once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tools/web"
jobs="${CORNHOLE_JOBS:-$(nproc)}"
build="$root/build/web"
"$here/setup.sh"
prefix="$("$here/deps.sh" | tail -n 1)"
# The JS optimiser of this emscripten loads acorn from the system's node modules.
export NODE_PATH=/usr/share/nodejs

# The one family the game writes in, cut to the scripts a player's name may be typed in.
fonts="$build/fonts"
if [ ! -f "$fonts/.complete" ]; then
  mkdir -p "$fonts"
  unicodes="U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF"
  unicodes+=",U+2100-214F,U+2190-21FF,U+2212,U+2260-2265,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD"
  for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$face.ttf" --unicodes="$unicodes" \
      --layout-features='*' --output-file="$fonts/$face.ttf"
  done
  touch "$fonts/.complete"
fi

cd "$root"
if [ ! -f "$build/build.ninja" ] || ! grep -q "CORNHOLE_WEB_PREFIX:UNINITIALIZED=$prefix\$\|CORNHOLE_WEB_PREFIX:PATH=$prefix\$" "$build/CMakeCache.txt"; then
  cmake --preset web -DCORNHOLE_WEB_PREFIX="$prefix" -DCORNHOLE_WEB_FONTS="$fonts" >/dev/null
fi
cmake --build --preset web --target cornhole -- -j"$jobs"

site="$build/site"
mkdir -p "$site"
cp "$root/web/index.html" "$site/index.html"
for file in cornhole.js cornhole.wasm cornhole.data; do
  cp "$build/apps/$file" "$site/$file"
done
for file in index.html cornhole.js cornhole.wasm cornhole.data; do
  gzip -9 -n -k -f "$site/$file"
done
echo "web build: $site"
