#!/bin/bash
# Plays a short game with the real program while the screen reader Orca runs
# on the accessibility bus, its speech going to its debug log only, and
# checks what it says: Tab to the agreement's two links, Tab through the
# main screen, ← and → (the word each time, and the end of the row), "Juist ?"
# with a wrong answer (the OEPS text), F1 and the help text, the top-10 rows
# and the farewell.
#
# Usage: orca.sh <staged program folder> <folder for the transcript>
# The transcript of what Orca said, step by step, is left in the second
# folder as orca-transcript.txt. Runs in Xvfb under openbox with a session
# bus of its own.

set -u
. "$(dirname "$0")/waiting.sh"
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside ]; then
    stage=${1:?staged program folder}
    out=${2:?folder for the transcript}
    [ -x "$stage/quelp" ] || { echo "FAIL: no program at $stage/quelp" >&2; exit 1; }
    command -v orca > /dev/null || { echo "FAIL: orca is not installed" >&2; exit 1; }
    mkdir -p "$out"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-orca.XXXXXX") || exit 1
    [ -n "${QUELP_KEEP:-}" ] || trap 'rm -rf "$scratch"' EXIT
    cp -R "$stage" "$scratch/quelp" && chmod -R u+w "$scratch/quelp" || exit 1
    # One word, so every step is known: tr-ei-n.
    for ((i = 0; i < 86; ++i)); do printf 'trein|tr|ei|n|4\r\n'; done > "$scratch/quelp/Data/5quelp.txt"
    /bin/bash "$here/../support/withxvfb.sh" -s "-screen 0 1280x1024x24" \
        dbus-run-session -- /bin/bash "$here/orca.sh" --inside "$scratch" "$out"
    exit $?
fi

scratch=$2
out=$3
export XDG_DATA_HOME=$scratch/xdg/data XDG_CONFIG_HOME=$scratch/xdg/config XDG_CACHE_HOME=$scratch/xdg/cache
export XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export GTK_A11Y=atspi NO_AT_BRIDGE=0
log=$scratch/orca.log
transcript=$out/orca-transcript.txt
: > "$transcript"
pid=
wm=
orca_pid=
stop_all() {
    [ -n "$pid" ] && kill "$pid" 2> /dev/null
    [ -n "$orca_pid" ] && kill "$orca_pid" 2> /dev/null
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
}
trap stop_all EXIT
fail() {
    echo "FAIL (orca, ${current:-start}): $1" >&2
    echo "what Orca said, step by step:" >&2
    cat "$transcript" >&2
    [ -n "$pid" ] && { echo "program output:" >&2; cat "$scratch/quelp.log" >&2; }
    exit 1
}
# What Orca said after byte <from> of its log, one utterance a line; an
# utterance may span lines in the log.
speech_since() {
    tail -c +$(($1 + 1)) "$log" 2> /dev/null | awk '
        /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / {
            if (text != "") print text
            text = ""
            if (index($0, "SPEECH OUTPUT: ") == 0) { speaking = 0; next }
            speaking = 1
            line = substr($0, index($0, "SPEECH OUTPUT: ") + 15)
        }
        !/^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / { if (!speaking) next; line = " " $0 }
        { text = text line }
        END { if (text != "") print text }' |
        sed -E "s/^'//; s/' ?\{'established'.*$//"
}
log_size() { stat -c %s "$log" 2> /dev/null || echo 0; }
# step <name> <keys...>: writes down what the step before made Orca say, then
# types the keys one at a time, as a child does.
current=
mark=0
said=
record_step() {
    [ -n "$current" ] || return 0
    { echo "## $current"; speech_since "$mark"; } >> "$transcript"
}
step() {
    record_step
    current=$1
    shift
    mark=$(log_size)
    xdotool key --delay 400 "$@" || fail "$current: cannot type $*"
}
# expect <text>: Orca says the text within 15 s of the step's keys.
expect() {
    local tries
    for ((tries = 0; tries < 150; ++tries)); do
        said=$(speech_since "$mark")
        grep -qF -- "$1" <<< "$said" && return 0
        sleep 0.1
    done
    record_step
    current=
    fail "$1 not said"
}
windows_named() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2> /dev/null; }
active_is() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$1" ]; }

start_openbox
# Orca as a blind child's desktop starts it, with no speech synthesiser and
# no braille display: what it would say goes to its debug log, which it
# writes in blocks; opened line by line, each step can read what was said.
/usr/bin/python3 - "$log" > "$scratch/orca.out" 2>&1 <<'PY' &
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode='r', *args, **kwargs):
    if file == log and 'w' in mode:
        return real_open(file, mode, buffering=1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ['orca', '--replace', '-d', 'speech', '-d', 'braille', '--debug-file=' + log]
runpy.run_path('/usr/bin/orca', run_name='__main__')
PY
orca_pid=$!
orca_ready() { [ -s "$log" ] && grep -q 'Starting ATSPI registry' "$log"; }
wait_until "Orca" orca_ready
sleep 1

cd "$scratch/quelp" || fail "no scratch program folder"
./quelp > "$scratch/quelp.log" 2>&1 &
pid=$!
agreement=
found_agreement() { agreement=$(windows_named "ZENTIX" | head -n 1); [ -n "$agreement" ] && active_is "$agreement"; }
wait_until "the agreement screen" found_agreement
sleep 1
# The two addresses are links that Tab reaches after the button; Shift+Tab
# goes back to the button (Enter on a link would open the mail program).
step "agreement: Tab to the mail link" Tab
expect "info@zentix.example link"
step "agreement: Tab to the web link" Tab
expect "https://www.zentix.example link"
step "agreement: back to the button" shift+Tab shift+Tab
expect "Ik heb de overeenkomst gelezen en ga akkoord push button"
step "agreement: Enter" Return
main=
found_main() { main=$(xdotool search --onlyvisible --pid "$pid" --class quelp 2> /dev/null | head -n 1);
               [ -n "$main" ] && [ "$main" != "$agreement" ] && active_is "$main"; }
wait_until "the main screen with the keyboard" found_main
sleep 1.5

step "Tab through the main screen" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
for name in "Over ZENTIX" "muziek aan of uit" "achtergrondmuziek kiezen" "uitleg" "instellingen" "afsluiten" \
    "woord beluisteren" "pijl naar links" "pijl naar rechts" "Juist ?"; do
    expect "$name"
done
# The pairs: tr- -n, then three steps right reach "ei".
step "right arrow" Right
expect "tr, "
step "right arrow again" Right
step "left arrow" Left
expect "tr, "
step "left to the start of the row" Left Left Left Left Left Left Left
expect "begin van de rij"
step "right to the end of the row" Right Right Right Right Right Right Right Right
expect "einde van de rij: tr, "
# Seven steps left always reach "au"; three right give "ei", the right pair.
step "left to the start again" Left Left Left Left Left Left Left Left
expect "begin van de rij: tr, au, n"
step "right to ei" Right Right Right
expect "tr, ei, n"
step "Juist ? with the right answer" Return
expect "Je hebt het woord gevonden."
prima=$(windows_named '^PRIMA !$' | head -n 1)
[ -n "$prima" ] || fail "no PRIMA box"
wait_until "the PRIMA box with the keyboard" active_is "$prima"
step "PRIMA box: Enter" Return
wait_until "the main screen with the keyboard" active_is "$main"
sleep 1.5
step "left to au, a wrong pair" Left Left Left Left Left Left Left
expect "begin van de rij: tr, au, n"
step "Juist ? with a wrong answer" Return
expect "NIET JUIST"
oeps=$(windows_named '^OEPS !$' | head -n 1)
[ -n "$oeps" ] || fail "no OEPS box"
wait_until "the OEPS box with the keyboard" active_is "$oeps"
step "OEPS box: Enter" Return
wait_until "the main screen with the keyboard" active_is "$main"
sleep 1.5
# F1 opens a help window and leaves the keyboard with the game; the help
# text is said as it appears.
step "F1" F1
expect "Klik op de pijlen om een klank te kiezen."
help=$(windows_named 'UITLEG' | head -n 1)
[ -n "$help" ] || fail "no help window"
step "Escape" Escape
# Ctrl+Q asks the exit question; Enter says yes, and the top-10 appears
# with the keyboard on "Sluiten"; Tab goes to the rows, ↓ reads the next.
step "Ctrl+Q" ctrl+q
expect "Wil je de 10 hoogste scores zien ?"
question=$(windows_named "^EINDE VAN 'QUELP'\.$" | head -n 1)
[ -n "$question" ] || fail "no exit question"
wait_until "the exit question with the keyboard" active_is "$question"
step "exit question: Enter" Return
top10=
found_top10() { top10=$(windows_named 'DE  TOP  10$' | head -n 1); [ -n "$top10" ] && active_is "$top10"; }
wait_until "the top-10 with the keyboard" found_top10
expect "Sluiten"
step "top-10: Tab to the rows" Tab
expect "1. vriendje, 1 punt, niveau 1"
step "top-10: down" Down
expect "2. vriendje, 1 punt, niveau 1"
step "top-10: down again" Down
expect "3. leeg"
step "top-10: back to Sluiten and Enter" Tab Return
expect "Bedankt, vriendje. Vond je het de moeite waard ?"

record_step
stop_all
pid=
echo "PASS (orca): what Orca said is in $transcript"
