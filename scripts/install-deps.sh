#!/usr/bin/env bash
# Installs the Debian packages that building and testing corvane needs, when any is missing.
set -euo pipefail
# clang and libclang-rt-dev build the fuzz harnesses (tests/fuzz); ninja-build and mold make the
# build faster (the build works without them, only slower). openbox, x11-utils (xprop) and
# libxcb1-dev run the window test that needs a window manager (tests/app/openbox-run.sh).
packages=(cmake g++ make ninja-build mold libgtest-dev libgmock-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins fonts-dejavu-core
          fonts-liberation2 xvfb xauth clang libclang-rt-dev openbox x11-utils libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
