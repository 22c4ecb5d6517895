#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# it only touches apt when something is missing, and updates the package lists once.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libsqlite3-dev sqlite3 libsodium-dev libssl-dev libfmt-dev libcli11-dev zlib1g-dev
  xvfb xauth gnuplot-nox optipng
  libnotify-bin  # notify-send for desktop reminders; optional at run time
  clang libclang-rt-dev
  openjdk-17-jdk-headless
  nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
