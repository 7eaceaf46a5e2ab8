#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is
# missing.  Safe to run again; needs root (or sudo) and no standard input.
set -euo pipefail

packages=(
  cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386 xvfb x11-apps x11-utils imagemagick fonts-dejavu-core
  clang-14 libclang-rt-14-dev file
  nlohmann-json3-dev neovim
  jq zip unzip
  nodejs chromium ripgrep build-essential python3 libkrb5-dev libxkbfile-dev libsecret-1-dev
)
# npm comes with some builds of nodejs and as a package of its own with others.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" dpkg --add-architecture i386
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
