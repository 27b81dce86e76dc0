#!/usr/bin/env bash
# Builds the libraries that Debian ships only for the native machine (SDL2, Bullet, FreeType,
# libpng, zlib) from their Debian sources for WebAssembly, into a prefix kept once per
# machine outside every clone. The prefix is named after the source versions, the compiler and
# this script, so a clone finds it ready and a new package version builds a new one.
# Prints the prefix's path on its last line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${CORNHOLE_JOBS:-$(nproc)}"
cache="${CORNHOLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cornhole-web}"
SOURCES=(zlib libpng1.6 freetype libsdl2 bullet)

"$here/setup.sh" >&2
versions="$(apt-get source --print-uris -qq "${SOURCES[@]}" | awk '$2 ~ /\.dsc$/ {print $2}' | sort)"
if [ "$(echo "$versions" | wc -l)" -ne ${#SOURCES[@]} ]; then
  echo "web deps: could not find the sources of ${SOURCES[*]}" >&2
  exit 1
fi
key="$( { echo "$versions"; emcc --version | head -1; cat "${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-16)"
root="$cache/deps-$key"
prefix="$root/prefix"
mkdir -p "$root"

exec 9>"$root/lock"
flock 9 # another clone building the same prefix: wait for it, then use its result
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log="$root/build.log"
echo "web deps: building the WebAssembly libraries into $prefix (log: $log)" >&2
rm -rf "$root/src" "$root/build" "$prefix"
mkdir -p "$root/src" "$root/build" "$prefix"
start=$SECONDS
step() { # step NAME COMMAND...: runs one build step into the log, and says which one failed
  local name="$1"; shift
  local began=$SECONDS
  if ! "$@" >>"$log" 2>&1; then
    echo "web deps: $name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  echo "web deps: $name $((SECONDS - began)) s" >&2
}

cd "$root/src"
step "sources" apt-get source -qq "${SOURCES[@]}"
src() { find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() { # cmake_lib NAME SOURCE_DIR OPTIONS...: a static Release build installed into the prefix
  local name="$1" dir="$2"; shift 2
  step "$name (configure)" emcmake cmake -S "$dir" -B "$root/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  step "$name (build)" cmake --build "$root/build/$name" -j "$jobs"
  step "$name (install)" cmake --install "$root/build/$name"
}

# zlib's CMake script finds no sources under emcmake; its own configure works.
zlib_dir="$(src zlib)"
(cd "$zlib_dir" && step "zlib (configure)" env CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix")
step "zlib (build)" emmake make -C "$zlib_dir" -j "$jobs" libz.a
step "zlib (install)" emmake make -C "$zlib_dir" install

cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib bullet "$(src bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DUSE_GLUT=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_OPENVR=OFF

rm -rf "$root/src" "$root/build"
echo "$((SECONDS - start)) s on $jobs jobs" >"$prefix/.complete"
echo "web deps: done in $((SECONDS - start)) s" >&2
echo "$prefix"
