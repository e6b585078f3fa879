#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: asks apt only for what is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang
  libsdl2-dev libx11-dev libepoxy-dev xvfb libxtst-dev
  libvorbis-dev libogg-dev libpng-dev libstb-dev
  libfreetype-dev libfontconfig-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgl1 libglx-mesa0
  fonts-dejavu-core fonts-vlgothic fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup: package installation failed" >&2
  exit 1
fi
rm -f "$log"
