# Shared pieces of the install and package tests: a scratch folder, checks that say what failed,
# and a play run of an installed game.
set -euo pipefail

SCRATCH=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$SCRATCH"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$1" ] || fail "missing $1"; }

# json FILE EXPRESSION: a value of the state JSON a play run wrote, EXPRESSION on `s`.
json() { python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2"; }

# play GAME HOME FOLDER ARGS...: runs the installed game's play runner from FOLDER with the XDG
# folders inside HOME; the play file is read from standard input.
play() {
    local game=$1 home=$2 folder=$3
    shift 3
    mkdir -p "$home" "$folder"
    cat > "$home/run.play"
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/.local/share" \
        XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen "$game" --play "$home/run.play" "$@")
}
