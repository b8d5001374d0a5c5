#!/usr/bin/env bash
# Installs the game into a scratch prefix and uses it as a family would: the installed tree, its
# validators, the command line without a display, and the player's own world at the first and the
# second start. Arguments: the build folder.
BUILD=$1
. "$(dirname "$0")/common.sh"

PREFIX=$SCRATCH/prefix
cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null
ID=io.github.pamuri.Pamuri
for f in bin/pamuri share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/man/man6/pamuri.6 share/doc/pamuri/LICENSE \
         share/pamuri/world/tekku/tekku1-1.bmp share/pamuri/world/tekku/tekku1-1.txt; do
    expect_file "$PREFIX/$f"
done
for size in 16 24 32 48 64 128 256; do
    icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png
    expect_file "$icon"
    python3 - "$icon" "$size" <<'PY' || fail "$icon is not a $2 px picture"
import struct, sys
data = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', data[16:24])
sys.exit(0 if data[:8] == b'\x89PNG\r\n\x1a\n' and w == h == int(sys.argv[2]) else 1)
PY
done
grep -q '^Icon=io.github.pamuri.Pamuri$' "$PREFIX/share/applications/$ID.desktop" || fail "desktop entry's icon"
grep -q '^Categories=Game;Education;KidsGame;$' "$PREFIX/share/applications/$ID.desktop" || fail "categories"
grep -q '^Exec=pamuri --user-world$' "$PREFIX/share/applications/$ID.desktop" || fail "desktop entry's Exec"
# Hints are advice; an error or warning fails.
desktop-file-validate "$PREFIX/share/applications/$ID.desktop" | { grep -v ': hint: ' || true; } > "$SCRATCH/dfv"
[ ! -s "$SCRATCH/dfv" ] || fail "desktop-file-validate: $(cat "$SCRATCH/dfv")"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" > "$SCRATCH/asv" \
    || fail "appstreamcli validate: $(cat "$SCRATCH/asv")"
man -l --warnings -E UTF-8 "$PREFIX/share/man/man6/pamuri.6" > /dev/null 2> "$SCRATCH/man" || true
[ ! -s "$SCRATCH/man" ] || fail "man page: $(cat "$SCRATCH/man")"

# The command line without any display.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/pamuri" "$@"; }
out=$(nodisplay --help) || fail "--help exits $?"
grep -q -- '--user-world' <<< "$out" || fail "--help lists no --user-world"
grep -q -- '--play' <<< "$out" || fail "--help lists no --play"
[ "$(nodisplay --version)" = "pamuri 1.0" ] || fail "--version says $(nodisplay --version)"
set +e
nodisplay --no-such-option > "$SCRATCH/out" 2> "$SCRATCH/err"
code=$?
set -e
[ $code = 2 ] || fail "an unknown option exits $code, not 2"
[ ! -s "$SCRATCH/out" ] || fail "an unknown option printed to standard output"
grep -q 'Usage:' "$SCRATCH/err" || fail "an unknown option prints no usage"

# The first start from the menu, in an empty home: the village, from the player's own new copy.
# The tree is moved first: the game finds its world relative to itself, wherever it is.
mv "$PREFIX" "$SCRATCH/elsewhere"
GAME=$SCRATCH/elsewhere/bin/pamuri
HOME1=$SCRATCH/home
OWN=$HOME1/.local/share/pamuri/world
play "$GAME" "$HOME1" "$HOME1" --user-world <<< "state $SCRATCH/first.json" || fail "first start"
[ "$(json "$SCRATCH/first.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "first start is not in the village"
[ "$(json "$SCRATCH/first.json" 's["startDirectory"]')" = "$OWN" ] || fail "first start is not in $OWN"
[ "$(json "$SCRATCH/first.json" 'len(s["alerts"])')" = 0 ] || fail "first start: $(json "$SCRATCH/first.json" 's["alerts"]')"
cmp "$SCRATCH/elsewhere/share/pamuri/world/tekku/tekku1-1.bmp" "$OWN/tekku/tekku1-1.bmp" || fail "the copy differs"

# A parent edits the copy; the second start keeps it and plays it.
printf '\x8c\x4e\x81\x46\x82\xa0\x82\xea\x82\xa9\x82\xa6\x81\x42\r\n' > "$OWN/tekku/tekku1-1.txt"  # 君：あれかえ。
rm "$OWN/tekku/tekku1-2.txt"
play "$GAME" "$HOME1" "$HOME1" --user-world <<< "state $SCRATCH/second.json" || fail "second start"
[ "$(json "$SCRATCH/second.json" 's["messageText"].strip()')" = "あれかえ。" ] || fail "second start does not play the edited copy"
[ ! -e "$OWN/tekku/tekku1-2.txt" ] || fail "the second start copied the world again"

# Started from a terminal without the option, the start folder is the current folder.
play "$GAME" "$HOME1" "$SCRATCH/empty" <<< "state $SCRATCH/terminal.json" || fail "terminal start"
[ "$(json "$SCRATCH/terminal.json" 's["startDirectory"]')" = "$SCRATCH/empty" ] || fail "terminal start folder"

# A home where the copy cannot be made: said in a message, and the installed world is played.
HOME2=$SCRATCH/home2
mkdir -p "$HOME2/.local"
echo "a file where the folder should be" > "$HOME2/.local/share"
play "$GAME" "$HOME2" "$HOME2" --user-world <<< "state $SCRATCH/failed.json" || fail "start without a copy"
[ "$(json "$SCRATCH/failed.json" 'len(s["alerts"])')" = 1 ] || fail "a failed copy is not said"
[ "$(json "$SCRATCH/failed.json" 's["startDirectory"]')" = "$SCRATCH/elsewhere/share/pamuri/world" ] \
    || fail "a failed copy does not start in the installed world"
[ "$(json "$SCRATCH/failed.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "a failed copy has no village"
echo "installed tree, validators, command line and the player's world: all right"
