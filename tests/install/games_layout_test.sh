#!/usr/bin/env bash
# The game alone, without tests and benchmarks (so without GoogleTest and Google Benchmark), in the
# Debian games layout, as the package's build made it: installed and started. Arguments: that build
# folder.
BUILD=$1
. "$(dirname "$0")/common.sh"

! grep -Eq '^(GTest_DIR|benchmark_DIR|GTEST_INCLUDE_DIR):' "$BUILD/CMakeCache.txt" \
    || fail "a build without tests still looks for GoogleTest or Google Benchmark"
[ ! -e "$BUILD/tests" ] || fail "the tests were built"
cmake --install "$BUILD" --prefix "$SCRATCH/usr" > /dev/null
expect_file "$SCRATCH/usr/games/pamuri"
expect_file "$SCRATCH/usr/share/games/pamuri/world/tekku/tekku1-1.bmp"
expect_file "$SCRATCH/usr/share/applications/io.github.pamuri.Pamuri.desktop"
play "$SCRATCH/usr/games/pamuri" "$SCRATCH/home" "$SCRATCH/home" --user-world <<< "state $SCRATCH/s.json" \
    || fail "the game of the games layout does not start"
[ "$(json "$SCRATCH/s.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "the games layout's world is not found"
[ "$(json "$SCRATCH/s.json" 'len(s["alerts"])')" = 0 ] || fail "$(json "$SCRATCH/s.json" 's["alerts"]')"
echo "games layout without tests: built, installed and started"
