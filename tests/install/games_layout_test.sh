#!/usr/bin/env bash
# Builds the game alone, without tests and benchmarks (so without GoogleTest and Google Benchmark),
# in the Debian games layout, installs it and starts it. Arguments: the source folder.
SOURCE=$1
. "$(dirname "$0")/common.sh"

cmake -S "$SOURCE" -B "$SCRATCH/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPAMURI_DEBIAN_GAMES=ON > "$SCRATCH/configure.log" || fail "configure: $(cat "$SCRATCH/configure.log")"
! grep -Eq '^(GTest_DIR|benchmark_DIR|GTEST_INCLUDE_DIR):' "$SCRATCH/build/CMakeCache.txt" \
    || fail "a build without tests still looks for GoogleTest or Google Benchmark"
cmake --build "$SCRATCH/build" -j "${PAMURI_TEST_JOBS:-4}" > "$SCRATCH/build.log" 2>&1 \
    || fail "build: $(tail -20 "$SCRATCH/build.log")"
[ ! -e "$SCRATCH/build/tests" ] || fail "the tests were built"
cmake --install "$SCRATCH/build" --prefix "$SCRATCH/usr" > /dev/null
expect_file "$SCRATCH/usr/games/pamuri"
expect_file "$SCRATCH/usr/share/games/pamuri/world/tekku/tekku1-1.bmp"
expect_file "$SCRATCH/usr/share/applications/io.github.pamuri.Pamuri.desktop"
play "$SCRATCH/usr/games/pamuri" "$SCRATCH/home" "$SCRATCH/home" --user-world <<< "state $SCRATCH/s.json" \
    || fail "the game of the games layout does not start"
[ "$(json "$SCRATCH/s.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "the games layout's world is not found"
[ "$(json "$SCRATCH/s.json" 'len(s["alerts"])')" = 0 ] || fail "$(json "$SCRATCH/s.json" 's["alerts"]')"
echo "games layout without tests: built, installed and started"
