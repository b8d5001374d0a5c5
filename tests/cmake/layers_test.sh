#!/bin/bash
# The layers' check: the source as it stands passes; an include that runs up a layer fails and is
# named with its file and line; one down a layer, or between the shell and the tools' own
# neighbours below them, passes.
set -u
source_dir=$1
check() { cmake -DSOURCE_DIR="$1" -P "$source_dir/cmake/layers.cmake" 2>&1; }
fail() { echo "FAIL: $*"; exit 1; }

check "$source_dir" >/dev/null || fail "the source itself runs against the layers: $(check "$source_dir")"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
while read -r file include verdict; do
    rm -rf "$tree/src"
    mkdir -p "$tree/src/$(dirname "$file")"
    printf '#include "%s"\n' "$include" > "$tree/src/$file"
    out=$(check "$tree")
    status=$?
    case $verdict in
        pass) [ $status -eq 0 ] || fail "$file including $include was refused: $out" ;;
        fail) [ $status -ne 0 ] || fail "$file including $include was let through"
              grep -qF "src/$file: #include \"$include\"" <<<"$out" || fail "the refusal does not name the line: $out" ;;
    esac
done <<'CASES'
core/rules.h shell/main_frame.h fail
core/rules.h gfx/dc.h fail
gfx/dc.h core/keys.h fail
view/v.cpp check/search.h fail
check/c.cpp shell/commands.h fail
tools/t.cpp shell/commands.h fail
shell/s.cpp runner/play_runner.h fail
shell/s.cpp tools/check_command.h fail
text/t.h speech/voice.h fail
runner/r.cpp shell/commands.h pass
tools/t.cpp check/search.h pass
check/c.cpp view/pamuri_view.h pass
view/v.cpp core/keys.h pass
app/main.cpp runner/play_runner.h pass
CASES
echo "ok"
