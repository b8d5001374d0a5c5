#!/usr/bin/env bash
# The Debian package as `make deb` makes it: its control fields, what lintian says of it when
# lintian is installed, its contents, and the game started from the unpacked tree as the desktop
# entry does. Arguments: the package's build folder.
BUILD=$1
. "$(dirname "$0")/common.sh"

DEB=$(ls "$BUILD"/pamuri_*.deb)
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
DEPENDS=$(field Depends)
grep -q 'libqt6widgets6' <<< "$DEPENDS" || fail "Depends lacks the Qt libraries: $DEPENDS"
grep -q 'libasound2' <<< "$DEPENDS" || fail "Depends lacks ALSA: $DEPENDS"
# Without a font that has Japanese letters every text is empty boxes: a font is a dependency.
grep -q '^fonts-ipafont-mincho | fonts-noto-cjk | ' <<< "$DEPENDS" || fail "Depends lacks a Japanese font: $DEPENDS"
[ "$(field Recommends)" = "fonts-ipafont-gothic, qt6-wayland, qt6-translations-l10n, pipewire-alsa | pulseaudio, open-jtalk, open-jtalk-mecab-naist-jdic" ] \
    || fail "Recommends is $(field Recommends)"
# Read whole before it is searched: grep -q stops reading early, which would fail the pipe.
DESCRIPTION=$(field Description)
grep -q 'asks little quizzes; every right answer' <<< "$DESCRIPTION" || fail "the description lost its semicolon"
awk 'length > 79 { bad = 1 } END { exit bad }' <<< "$DESCRIPTION" || fail "a description line is 80 columns or more"

# Errors and warnings fail; information and the overridden tags do not.
if command -v lintian > /dev/null; then
    lintian --fail-on error,warning "$DEB" > "$SCRATCH/lintian" 2>&1 || fail "lintian: $(cat "$SCRATCH/lintian")"
    ! grep -E '^[EW]: ' "$SCRATCH/lintian" || fail "lintian: $(cat "$SCRATCH/lintian")"
    # The binary is hardened with Debian's flags and stripped.
    lintian -I "$DEB" 2>&1 | { grep -E 'hardening-|unstripped|binary-has-unneeded-section' || true; } > "$SCRATCH/hardening"
    [ ! -s "$SCRATCH/hardening" ] || fail "lintian: $(cat "$SCRATCH/hardening")"
else
    echo "lintian is not installed: the package's lint was not run"
fi

ROOT=$SCRATCH/root
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/games/pamuri usr/share/applications/io.github.pamuri.Pamuri.desktop \
         usr/share/icons/hicolor/256x256/apps/io.github.pamuri.Pamuri.png usr/share/doc/pamuri/copyright \
         usr/share/doc/pamuri/changelog.Debian.gz usr/share/man/man6/pamuri.6.gz \
         usr/share/games/pamuri/world/tekku/tekku1-1.bmp \
         usr/share/games/pamuri/voices/mei/mei_normal.htsvoice usr/share/games/pamuri/voices/mei/mei_happy.htsvoice \
         usr/share/games/pamuri/voices/mei/COPYRIGHT.txt usr/share/games/pamuri/voices/mei/README.txt; do
    expect_file "$ROOT/$f"
done
grep -q '^Files: voices/mei/\*$' "$ROOT/usr/share/doc/pamuri/copyright" || fail "the copyright file does not credit the voice"
grep -q 'CC-BY-3.0' "$ROOT/usr/share/doc/pamuri/copyright" || fail "copyright names no licence for the voice"
play "$ROOT/usr/games/pamuri" "$SCRATCH/home" "$SCRATCH/home" --user-world <<< "state $SCRATCH/s.json" \
    || fail "the unpacked game does not start"
[ "$(json "$SCRATCH/s.json" 's["mapBaseName"]')" = tekku/tekku1-1 ] || fail "the unpacked game is not in the village"
[ "$(json "$SCRATCH/s.json" 's["startDirectory"]')" = "$SCRATCH/home/.local/share/pamuri/world" ] \
    || fail "the unpacked game is not in the player's world"
echo "package $(basename "$DEB"): fields, lint, contents and a start from the unpacked root all right"
