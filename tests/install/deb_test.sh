#!/usr/bin/env bash
# Makes the Debian package, checks its control fields, unpacks it into a scratch root and starts the
# game from there as the desktop entry does. Arguments: the build folder.
BUILD=$1
. "$(dirname "$0")/common.sh"

(cd "$SCRATCH" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$SCRATCH/out" > "$SCRATCH/cpack.log") \
    || fail "cpack: $(cat "$SCRATCH/cpack.log")"
DEB=$(ls "$SCRATCH"/out/pamuri_*.deb)
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(field Depends)"
field Depends | grep -q 'libasound2' || fail "Depends lacks ALSA: $(field Depends)"
[ "$(field Recommends)" = "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-wayland, pipewire-alsa | pulseaudio, open-jtalk, open-jtalk-mecab-naist-jdic" ] \
    || fail "Recommends is $(field Recommends)"

ROOT=$SCRATCH/root
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/bin/pamuri usr/share/applications/io.github.pamuri.Pamuri.desktop \
         usr/share/icons/hicolor/256x256/apps/io.github.pamuri.Pamuri.png usr/share/doc/pamuri/LICENSE \
         usr/share/pamuri/world/tekku/tekku1-1.bmp usr/share/doc/pamuri/copyright \
         usr/share/pamuri/voices/mei/mei_normal.htsvoice usr/share/pamuri/voices/mei/mei_happy.htsvoice \
         usr/share/pamuri/voices/mei/COPYRIGHT.txt usr/share/pamuri/voices/mei/README.txt; do
    expect_file "$ROOT/$f"
done
grep -q 'Nagoya Institute of Technology' "$ROOT/usr/share/doc/pamuri/copyright" || fail "copyright credits no voice"
grep -q 'CC-BY-3.0' "$ROOT/usr/share/doc/pamuri/copyright" || fail "copyright names no licence for the voice"
# The unpacked game finds the voice it carries.
play "$ROOT/usr/bin/pamuri" "$SCRATCH/home" "$SCRATCH/home" --user-world <<< "state $SCRATCH/v.json" \
    || fail "the unpacked game does not start"
[ "$(json "$SCRATCH/v.json" 's["speech"]["available"]')" = True ] || fail "the unpacked game finds no voice"
play "$ROOT/usr/bin/pamuri" "$SCRATCH/home" "$SCRATCH/home" --user-world <<< "state $SCRATCH/s.json" \
    || fail "the unpacked game does not start"
[ "$(json "$SCRATCH/s.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "the unpacked game is not in the village"
[ "$(json "$SCRATCH/s.json" 's["startDirectory"]')" = "$SCRATCH/home/.local/share/pamuri/world" ] \
    || fail "the unpacked game is not in the player's world"
echo "package $(basename "$DEB"): fields, contents and a start from the unpacked root all right"
