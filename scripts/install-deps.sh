#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
set -eu
need=""
want() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed' || need="$need $1"; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=""
fi
for p in cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev \
         g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev \
         wine wine32:i386 liblua5.4-dev espeak-ng sox xvfb xauth xdotool nsis pandoc wkhtmltopdf clang libclang-rt-14-dev libstb-dev fonts-dejavu-core ccache imagemagick; do
  want "$p"
done
if [ -n "$need" ]; then
  echo "installing:$need"
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: missing packages:$need (run this script as root, or install them with apt-get)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $need
fi
