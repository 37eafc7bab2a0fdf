#!/bin/sh
# Installs the Debian packages the build, the program and the tests need.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev libsqlite3-dev libcurl4-openssl-dev \
googletest libgtest-dev libbenchmark-dev unzip xvfb xauth poppler-utils fonts-dejavu-core fonts-liberation2 qt6-translations-l10n clang libclang-rt-14-dev lld \
python3-aiosmtpd openssl openbox x11-utils xdotool x11-xkb-utils libxcb1-dev"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
