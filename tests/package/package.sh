#!/bin/bash
# Builds the Debian package, unpacks it into a scratch root (dpkg-deb -x) and
# checks it: its name and Depends, the files it installs, the validators, and
# the game started as an ordinary user with the desktop entry's command. A
# teacher's own word lists in the user's Quelp folder must be the ones checked
# and played, and the top-10 must go to the user's data folder, because the
# installed folder cannot be written.
#
# Usage: package.sh <build dir> <folder for failure screenshots>
# As root the game runs as "nobody" (root could write any folder); as anyone
# else the unpacked program folder is made read-only.

set -u

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

if [ "${1:-}" != --as-player ]; then
    build=${1:?build dir}
    diag=${2:?folder for failure screenshots}
    mkdir -p "$diag" && rm -f "$diag/package-failure.png"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quelp-package.XXXXXX") || exit 1
    trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
    chmod 755 "$scratch"

    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    deb=$scratch/out/quelp_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$scratch/out")"

    depends=$(dpkg-deb -f "$deb" Depends)
    for wanted in "timgm6mb-soundfont | sf3-soundfont-gm" fonts-liberation libqt6widgets6 libqt6gui6 \
                  libqt6core6 libsdl2-mixer-2.0-0; do
        [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks \"$wanted\": $depends"
    done
    # Bound to no one build of Qt, so a newer Qt of the distribution still installs it.
    [[ $depends != *qt6-base-abi* ]] || fail "Depends pins one build of Qt: $depends"
    # The voice is loaded at run time: recommended, never a dependency.
    recommends=$(dpkg-deb -f "$deb" Recommends)
    [[ ", $recommends," == *", libespeak-ng1,"* ]] || fail "Recommends lacks libespeak-ng1: $recommends"
    [[ $depends != *espeak* ]] || fail "Depends names the voice: $depends"

    root=$scratch/root
    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
    folder=$root/usr/lib/quelp
    for f in usr/bin/quelp usr/lib/quelp/quelp usr/lib/quelp/Data/5quelp.txt usr/lib/quelp/Data/6quelp.txt \
             usr/lib/quelp/Data/7quelp.txt usr/lib/quelp/Data/Help.txt usr/lib/quelp/Data/scores1.dat usr/lib/quelp/Data/uitspraak.txt \
             usr/lib/quelp/Beeld/bloem1.jpg usr/lib/quelp/Beeld/kinderen.gif usr/lib/quelp/Geluid/goed.wav \
             usr/lib/quelp/Geluid/cooleys.mid usr/share/applications/io.github.quelp.Quelp.desktop \
             usr/share/metainfo/io.github.quelp.Quelp.metainfo.xml usr/share/man/man6/quelp.6.gz \
             usr/share/man/nl/man6/quelp.6.gz \
             usr/share/doc/quelp/copyright usr/share/doc/quelp/changelog.gz usr/share/doc/quelp/handleiding.txt \
             usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/quelp.png; do
        [ -f "$root/$f" ] || fail "the package has no /$f"
    done
    for size in 48 64 128 256; do
        got=$(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/quelp.png")
        [[ $got == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "the $size-pixel icon is $got"
    done
    grep -qx 'Exec="/usr/bin/quelp"' "$root/usr/share/applications/io.github.quelp.Quelp.desktop" ||
        fail "the desktop entry does not start /usr/bin/quelp"
    grep -qx 'Exec="/usr/bin/quelp" --overzicht --venster' "$root/usr/share/applications/io.github.quelp.Quelp.desktop" ||
        fail "the desktop entry has no action for the practice overview"
    grep -qx 'Exec="/usr/bin/quelp" --woorden' "$root/usr/share/applications/io.github.quelp.Quelp.desktop" ||
        fail "the desktop entry has no action for the word-list window"

    desktop-file-validate "$root/usr/share/applications/io.github.quelp.Quelp.desktop" ||
        fail "desktop-file-validate"
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quelp.Quelp.metainfo.xml" ||
        fail "appstreamcli validate"
    if command -v lintian > /dev/null; then
        lintian --fail-on error,warning "$deb" 2>&1 | grep -v "running with root privileges" >&2
        [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors or warnings"
    fi

    # The player: an ordinary user with a home of its own, which is also the
    # folder the launcher is started from.
    home=$scratch/home
    shots=$scratch/shots
    mkdir -p "$home" "$shots"
    cp "$0" "$scratch/package.sh" && cp "$(dirname "$0")/../support/withxvfb.sh" "$scratch/withxvfb.sh" || exit 1
    player=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$home" "$shots"
        player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    else
        chmod -R a-w "$folder"
    fi
    "${player[@]}" sh -c ': > "$1/Data/probe"' sh "$folder" 2> /dev/null &&
        fail "the player can write the installed folder, so the test would prove nothing"

    # Without lists of the user's own, the check through the installed launcher
    # names the installed ones, which are in order.
    out=$("${player[@]}" env -i PATH="$PATH" HOME="$home" sh -c 'cd "$1" && "$2" --controleer' sh "$home" \
              "$root/usr/bin/quelp") || fail "quelp --controleer on the installed lists: $out"
    [ "$(printf '%s\n' "$out" | head -n 1)" = "Quelp speelt met de woordenlijsten die bij het spel horen, in \"$folder/Data\". Eigen lijsten zet u in \"$home/.local/share/Quelp/Data\"." ] ||
        fail "quelp --controleer does not name the installed lists: $out"
    [ "$(printf '%s\n' "$out" | tail -n 1)" = "De drie woordenlijsten zijn in orde." ] ||
        fail "quelp --controleer on the installed lists: $out"

    # A teacher's 5-letter list: the 14 words of the installed one with "ij",
    # the last pair of the row, over and over. While the player plays it, the
    # installed list cannot be read: a word from that would stop the game with
    # a message.
    grep '|ij|' "$folder/Data/5quelp.txt" | awk '{ w[NR] = $0 } END { for (i = 0; i < 86; ++i) print w[i % NR + 1] }' \
        > "$scratch/teacher5.txt"
    [ "$(grep -c '|ij|' "$scratch/teacher5.txt")" = 86 ] || fail "no 5-letter list of words with ij"
    # The main entry's command only, not its actions' commands.
    exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$root/usr/share/applications/io.github.quelp.Quelp.desktop")
    words_line=$(grep -x 'Exec=.* --woorden' "$root/usr/share/applications/io.github.quelp.Quelp.desktop" | sed 's/^Exec=//')
    chmod 000 "$folder/Data/5quelp.txt"
    "${player[@]}" env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
        /bin/bash "$scratch/withxvfb.sh" -e "$home/xvfb.log" -s "-screen 0 1280x1024x24" /bin/bash "$scratch/package.sh" --as-player "$root" "$home" "$shots" \
        "$exec_line" "$scratch/teacher5.txt" "$words_line"
    status=$?
    chmod 644 "$folder/Data/5quelp.txt"
    cp "$shots"/*.png "$diag"/ 2> /dev/null
    [ "$status" -eq 0 ] || exit "$status"

    # Nothing was written into the installed folder.
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/quelp/Data/scores1.dat | cmp -s - "$folder/Data/scores1.dat" ||
        fail "the installed top-10 changed"
    [ "$(find "$folder" -newer "$deb" | wc -l)" -eq 0 ] || fail "files appeared in the installed folder: $(find "$folder" -newer "$deb")"
    echo "PASS: $(basename "$deb") ($(stat -c %s "$deb") bytes), Depends: $depends"
    exit 0
fi

# As the player, under a virtual X server.
root=$2
home=$3
shots=$4
exec_line=$5
teacher5=$6
words_line=$7
folder=$root/usr/lib/quelp
own=$home/.local/share/Quelp/Data
scorefile=$home/.local/share/Quelp/scores1.dat
pid=

player_fail() {
    echo "FAIL: $1" >&2
    import -window root "$shots/package-failure.png" 2> /dev/null && echo "screenshot: package-failure.png" >&2
    if [ -n "$pid" ]; then
        echo "program output:" >&2
        cat "$home/quelp.log" >&2
        kill "$pid" 2> /dev/null
    fi
    if [ -s "$home/xvfb.log" ]; then
        echo "X server output:" >&2
        cat "$home/xvfb.log" >&2
    fi
    exit 1
}

# find_window <step> <title regex>: waits up to 10 s for a mapped window of the
# game whose title matches, and puts its id in $window.
find_window() {
    local tries
    for ((tries = 0; tries < 100; ++tries)); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$2" 2> /dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2> /dev/null || player_fail "$1: the game ended (no window \"$2\")"
        sleep 0.1
    done
    player_fail "$1: no window \"$2\" within 10 s"
}

press() {
    xdotool windowfocus --sync "$2" && xdotool key --clearmodifiers "$3" || player_fail "$1: cannot type $3"
}

# A teacher's own lists in the user's Quelp folder, as the README tells.
mkdir -p "$own" && cp "$teacher5" "$own/5quelp.txt" && cp "$folder"/Data/[67]quelp.txt "$own"/ ||
    player_fail "cannot put the teacher's lists in $own"

# The check from the user's home names and checks the lists the game will play.
out=$(cd "$home" && "$root/usr/bin/quelp" --controleer) || player_fail "quelp --controleer on the teacher's lists: $out"
[ "$(printf '%s\n' "$out" | head -n 1)" = "Quelp speelt met de woordenlijsten in \"$own\"." ] ||
    player_fail "quelp --controleer does not name the teacher's lists: $out"

# Started as the menu starts it: the desktop entry's command, from the home folder.
# Read, never run: the command line of the entry is one quoted path.
[ "$exec_line" = '"/usr/bin/quelp"' ] || player_fail "the desktop entry runs $exec_line"
set -- /usr/bin/quelp
cd "$home" || player_fail "no home"
"$root$1" > "$home/quelp.log" 2>&1 &
pid=$!

find_window "agreement screen" "ZENTIX - Uw partner in educatieve software$"
[ "$(readlink "/proc/$pid/exe")" = "$folder/quelp" ] || player_fail "the launcher did not start $folder/quelp"
[ "$(readlink "/proc/$pid/cwd")" = "$home" ] || player_fail "the game runs in $(readlink "/proc/$pid/cwd")"
agreement=$window
press "agreement screen" "$agreement" alt+a

# The main screen comes with its first word; a word list it cannot read shows
# a box titled QUELP (as the main screen is at first) instead, and "Juist ?"
# stays disabled.
main=
for ((tries = 0; tries < 100; ++tries)); do
    main=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | grep -vx "$agreement" | head -n 1)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || player_fail "no main screen within 10 s after the agreement"
sleep 0.5
xdotool search --onlyvisible --pid "$pid" --name "^QUELP$" 2> /dev/null | grep -qvx "$main" &&
    player_fail "the game did not play the teacher's words"
[ -f "$scorefile" ] || player_fail "no top-10 in the user's data folder ($scorefile)"
before=$(stat -c %i "$scorefile")

# Every word of the teacher's list has "ij", at the right end of the row: eight
# steps to the right and Enter make a right answer, and the top-10 is saved.
for ((n = 0; n < 8; ++n)); do
    press "the word" "$main" Right
done
press "the word" "$main" Return
find_window "the answer" "^(PRIMA|OEPS) !$"
[ "$(xdotool getwindowname "$window")" = "PRIMA !" ] || player_fail "\"ij\" was not the answer: the word is not the teacher's"
press "the answer" "$window" Return
for ((tries = 0; tries < 100; ++tries)); do
    [ -f "$scorefile" ] && [ "$(stat -c %i "$scorefile")" != "$before" ] && break
    sleep 0.1
done
[ "$(stat -c %i "$scorefile")" != "$before" ] || player_fail "the answer did not save the top-10 in $scorefile"
[ "$(head -n 1 "$scorefile")" = $'"vriendje",1,1\r' ] || player_fail "the saved top-10 starts with $(head -n 1 "$scorefile")"
kill "$pid"
wait "$pid" 2> /dev/null
echo "the game played the teacher's words and saved its top-10 in $scorefile"

# The menu's "Eigen woorden": the word-list window opens, and Escape closes it
# and ends the program.
eval "set -- $words_line"
[ "$#" = 2 ] && [ "$1" = /usr/bin/quelp ] && [ "$2" = --woorden ] || player_fail "the action runs $words_line"
"$root$1" "$2" > "$home/quelp.log" 2>&1 &
pid=$!
find_window "the word-list window" "^  QUELP  -  EIGEN WOORDEN$"
press "the word-list window" "$window" Escape
for ((tries = 0; tries < 100; ++tries)); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2> /dev/null && player_fail "Escape did not close the word-list window"
pid=
echo "the menu's \"Eigen woorden\" opened the word-list window"
