#!/usr/bin/env bash
# Installs the Debian packages Skyfleet builds with, when any is missing.
# As root it runs apt-get; otherwise it prints the command to run and fails.
#   scripts/install-deps.sh        what the game and its tests need
#   scripts/install-deps.sh fuzz   that, and clang with libFuzzer (make fuzz)
set -euo pipefail

packages=(
  build-essential cmake make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libssl-dev nlohmann-json3-dev libbox2d-dev libfreetype-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonttools strace
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

command="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Skyfleet needs these packages: ${missing[*]}" >&2
  echo "Run as root:  sudo sh -c '$command'" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
