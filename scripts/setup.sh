#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, when missing.
set -euo pipefail
PKGS=(
  build-essential clang libclang-rt-14-dev cmake ninja-build pkg-config python3 git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-noto-cjk python3-pil
  nlohmann-json3-dev libpugixml-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
  libcpp-httplib-dev libtbb-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth desktop-file-utils
  mono-mcs mono-runtime
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
