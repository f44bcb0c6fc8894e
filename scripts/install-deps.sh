#!/usr/bin/env bash
# Installs the Debian packages Grumbo needs, when they are missing. Idempotent: as
# root it runs apt-get; as another user it prints the command to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbox2d-dev libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libopenal-dev libopenal1 libsndfile1-dev libpugixml-dev libstb-dev zlib1g-dev
  libfreetype-dev fonts-dejavu-core librsvg2-dev libcairo2-dev
  espeak-ng libespeak-ng-dev espeak-ng-data nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  # the window runs of the tests: a virtual display and synthetic mouse and keys
  xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  bash -c "$cmd"
else
  echo "install-deps: missing packages: ${missing[*]}"
  echo "run as root:  sudo bash -c '$cmd'"
  exit 1
fi
