#!/usr/bin/env bash
# Installs what the browser build needs beyond the native one: Debian's emscripten (with the acorn
# parser its JS optimiser loads), Chromium for the browser tests, and the tools to fetch the sources
# of the libraries that have no WebAssembly package. Quick when everything is already there.
set -euo pipefail

PACKAGES=(emscripten node-acorn chromium dpkg-dev xz-utils fonttools)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# `apt-get source` needs source entries beside the binary ones; they mirror the binary entries.
has_sources() { apt-get source --print-uris -qq zlib >/dev/null 2>&1; }
added_sources=0
if ! has_sources; then
  list=/etc/apt/sources.list.d/web-build-sources.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n 's/^Types: deb$/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/web-build-sources.list >/dev/null
  fi
  added_sources=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $added_sources -eq 0 ]; then
  exit 0
fi
echo "web setup: installing ${missing[*]:-source entries}"
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! has_sources; then
  echo "web setup: the package archive gives no sources (apt-get source fails)" >&2
  exit 1
fi
