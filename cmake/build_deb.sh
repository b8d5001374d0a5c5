#!/usr/bin/env bash
# Builds the Debian package: the game alone (no tests), in the Debian games layout, with Debian's
# hardening flags, packed by cpack. Arguments: the source folder, the build folder and, when the
# voice lies elsewhere, the folder that holds voices/mei; the package is left in the build folder.
set -euo pipefail
SOURCE=$(cd "$1" && pwd)
BUILD=$2
JOBS=${PAMURI_DEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Every hardening feature: stack protector, fortified functions, read-only relocations bound
# at start, position-independent program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$SOURCE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPAMURI_DEBIAN_GAMES=ON \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
cmake --build "$BUILD" -j "$JOBS"
if [ -n "${3:-}" ] && [ -d "$3/voices/mei" ]; then
    mkdir -p "$BUILD/voices" && rm -rf "$BUILD/voices/mei" && cp -r "$3/voices/mei" "$BUILD/voices/mei"
fi
(cd "$BUILD" && cpack -G DEB)
