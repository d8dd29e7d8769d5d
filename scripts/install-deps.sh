#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
set -eu
need=""
want() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed' || need="$need $1"; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=""
fi
# The win32 build compiles a few libraries from Debian's own sources (apt-get source, at build
# time, cmake/debian_source.cmake): the source index of the machine's release must be on.
. /etc/os-release
sources_list=/etc/apt/sources.list.d/talvorn-debian-src.sources
if ! apt-get indextargets --format '$(CREATED_BY) $(RELEASE)' 2>/dev/null | grep -qx "Sources $VERSION_CODENAME"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: no deb-src entry for $VERSION_CODENAME (run this script as root, or add one to /etc/apt/sources.list.d)" >&2
    exit 1
  fi
  echo "enabling Debian's source packages for $VERSION_CODENAME in $sources_list"
  cat > "$sources_list" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
fi
# dpkg-dev unpacks Debian's source packages; autoconf, automake and libtool rebuild the configure
# scripts of those built with autoreconf (cmake/debian_source.cmake).
for p in cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev \
         g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev \
         wine wine32:i386 liblua5.4-dev espeak-ng sox libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us xvfb xauth xdotool nsis pandoc wkhtmltopdf clang libclang-rt-14-dev libstb-dev fonts-dejavu-core ccache imagemagick \
         dpkg-dev autoconf automake libtool make; do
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
