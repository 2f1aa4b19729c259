#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the program by keyboard alone under Orca, as a blind user would, and prints what the
# screen reader spoke after each step. Everything runs in a private session: Xvfb with openbox,
# a D-Bus session with the AT-SPI bus, speech-dispatcher whose only output module appends each
# text it is asked to speak to a file, and Orca.
# Usage: scripts/screen_reader_transcript.sh [program]   (default: build/window/gaussbell)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/window/gaussbell}"
if [ ! -x "$program" ]; then
    echo "No program at $program: build it first (cmake --build --preset default --target gaussbell)" >&2
    exit 1
fi
"$root/scripts/deps.sh" measure

if [ -z "${GAUSSBELL_TRANSCRIPT_INNER:-}" ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export GAUSSBELL_TRANSCRIPT_INNER="$work"
    # A fresh home and runtime folder: Orca's and speech-dispatcher's settings start clean.
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" \
        xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$program"
    exit $?
fi

work="$GAUSSBELL_TRANSCRIPT_INNER"
spoken="$work/spoken.txt"
: >"$spoken"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# speech-dispatcher: one generic module, a stand-in voice. It appends each text to the file, then
# holds it for as long as a voice at 175 words a minute takes to say it, numbers said as words
# ("11.97" is four), so that what a screen reader queues waits as it would, and what it cuts off
# is cut off. Its log has each text's start, and its end when it was said to the end.
voice="$work/voice.py"
timing="$work/voice.log"
: >"$timing"
cat >"$voice" <<'VOICE'
import os, re, sys, time

WORDS_PER_MINUTE = 175
text = sys.argv[1] if len(sys.argv) > 1 else ""
spoken, timing = sys.argv[2], sys.argv[3]

def number_words(token):
    whole, _, fraction = token.partition(".")
    whole = whole.lstrip("-") or "0"
    # Up to a hundred is one word, each further place of the whole number one more; a
    # fraction is "point" and a word per digit.
    words = 1 + max(0, len(whole.lstrip("0") or "0") - 2)
    return words + (1 + len(fraction) if fraction else 0)

words = 0
for token in text.split():
    found = re.findall(r"-?\d+(?:\.\d+)?", token)
    words += sum(number_words(n) for n in found) if found else 1

def ancestors():
    chain, pid = [], os.getpid()
    while pid > 1:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        pid = int(fields[1])
        chain.append(pid)
        with open("/proc/%d/comm" % pid) as comm:
            if comm.read().startswith("sd_generic"):
                break
    return chain

with open(spoken, "a") as out:
    out.write(text + "\n")
start = time.time()
with open(timing, "a") as out:
    out.write("%.3f START %s\n" % (start, text))
chain = ancestors()
end = start + words * 60 / WORDS_PER_MINUTE
# Cut off, speech-dispatcher kills the process that runs this; its end is then never logged.
while time.time() < end:
    if not all(os.path.exists("/proc/%d" % pid) for pid in chain):
        sys.exit(0)
    time.sleep(0.01)
with open(timing, "a") as out:
    out.write("%.3f END %s\n" % (time.time(), text))
VOICE
conf="$work/speechd"
mkdir -p "$conf/modules"
cat >"$conf/modules/transcript.conf" <<CONF
GenericExecuteSynth "python3 $voice \\'\$DATA\\' $spoken $timing"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
CONF
cat >"$conf/speechd.conf" <<CONF
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF

openbox >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
speech-dispatcher -s -t 0 -C "$conf" -m /usr/lib/speech-dispatcher-modules \
    -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$work/speechd.log" 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null || true
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
sleep 2
orca --replace --debug-file="$work/orca-debug.txt" >"$work/orca.log" 2>&1 &
pids+=($!)
# Waits up to a minute until Text has been spoken: on a busy machine Orca takes its time.
wait_spoken() {
    local tries=0
    until grep -q "$1" "$spoken" || [ $tries -ge 120 ]; do
        sleep 0.5
        tries=$((tries + 1))
    done
}
wait_spoken "Screen reader on"

# Qt talks to the AT-SPI bus only when told a screen reader is there.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

seen=0
# Prints the lines spoken since the last call, under a heading.
report() {
    local lines
    lines=$(wc -l <"$spoken")
    echo "== $1"
    sed -n "$((seen + 1)),${lines}p" "$spoken" | sed 's/^/   /'
    seen=$lines
}
step() { # step "what" xdotool-arguments...
    local what="$1"
    shift
    xdotool "$@"
    sleep "${pause:-2.5}"
    report "$what"
}

wait_spoken "Form1"
sleep 3
report "program start"
step "type 30" type 30
pause=5 step "Return in the size field" key Return
step "Tab" key Tab
pause=5 step "Enter on Start, the run" key Return
step "Tab to the chart" key Tab
# Ten quick taps: the view is told once, after the keys rest.
step "Right ten times" key --delay 60 Right Right Right Right Right Right Right Right Right Right
step "Up" key Up
step "plus" key plus
step "Home" key Home
step "Alt+Shift+Right (Orca's, not the chart's)" key alt+shift+Right
step "Shift+F10" key shift+F10
step "Down" key Down
step "Escape" key Escape
step "Menu key" key Menu
step "Return on Copy image" key Return
step "Ctrl+C" key ctrl+c
# The whole description, spoken to its end: about forty seconds at 175 words a minute.
pause=50 step "where am I (KP_Enter)" key KP_Enter
step "read status bar (Insert+KP_Enter twice)" key --delay 150 Insert+KP_Enter Insert+KP_Enter
# Exploring the values by keys and by ear.
step "Return: explore" key Return
step "Right" key Right
step "Up" key Up
step "End" key End
step "Page Down" key Page_Down
step "P" key p
step "S (sound)" key s
step "Escape" key Escape
# Flat review: the window's lines as a sighted user sees them.
step "flat review on (KP_Subtract)" key KP_Subtract
step "flat review: previous line (KP_7)" key KP_7
step "flat review: next line (KP_9)" key KP_9
step "flat review: next line (KP_9)" key KP_9
step "flat review off (KP_Subtract)" key KP_Subtract
# The values as a table, cell by cell.
pause=4 step "Ctrl+T: the values window" key ctrl+t
step "Down" key Down
step "Right" key Right
step "Right" key Right
step "Ctrl+C" key ctrl+c
step "Escape" key Escape

# The speech's pace, with the voice taking its time: how long after a key its answer starts.
now() { date +%s.%N; }
# heard "what" Pattern Since: seconds from Since to the first text matching Pattern that began
# after it, waiting up to a minute.
heard() {
    local tries=0 at=""
    while [ -z "$at" ] && [ $tries -lt 120 ]; do
        at=$(awk -v since="$3" -v pattern="$2" \
            '$2 == "START" && $1 >= since && index($0, pattern) { print $1; exit }' "$timing")
        [ -n "$at" ] || sleep 0.5
        tries=$((tries + 1))
    done
    if [ -n "$at" ]; then
        echo "== $1: \"$2\" began $(echo "$at - $3" | bc -l | xargs printf '%.1f') s after the key"
    else
        echo "== $1: \"$2\" not heard within a minute"
    fi
}
# The texts cut off before their end since Since, counted.
cut_off() {
    awk -v since="$1" '$2 == "START" && $1 >= since { started++ } $2 == "END" && $1 >= since { ended++ }
        END { printf "   %d texts begun, %d said to their end\n", started, ended }' "$timing"
}
pause=6 step "Ctrl+Home: the first frame" key ctrl+Home
# Nine presses of period, half a second apart: frames 2 to 10.
since=$(now)
xdotool key --delay 500 period period period period period period period period
sleep 0.5
last=$(now)
xdotool key period
heard "nine quick periods, the last one" "rame 10" "$last"
sleep 3
report "the nine periods"
cut_off "$since"
pause=4 step "Return: explore" key Return
step "Right" key Right
step "End" key End
since=$(now)
step "Right at the end of the line" key Right
heard "the edge" "" "$since"
since=$(now)
xdotool keydown Right
sleep 1.5
xdotool keyup Right
sleep 2
report "Right held for 1.5 s at the edge"
cut_off "$since"
step "Escape" key Escape
pause=5 step "F1: the keys" key F1
step "Down" key Down
step "Down" key Down
pause=4 step "Escape" key Escape
# Pausing a slowed run from the size field: Shift+Tab to the chart, Space.
step "[ three times: the slowest speed" key bracketleft bracketleft bracketleft
pause=8 step "Tab to the size field" key Tab
xdotool key Return
sleep 0.3
xdotool key shift+Tab
sleep 0.5
since=$(now)
xdotool key space
heard "Space on the chart during a run" "Paused" "$since"
sleep 3
report "Return, Shift+Tab, Space"
pause=6 step "Space: resume" key space
pause=4 step "Ctrl+T: the values window" key ctrl+t
since=$(now)
step "Down" key Down
step "Up" key Up
step "Escape" key Escape

echo "== standard error of the program"
# grep -c says 0 and exits 1 when nothing matches: that is the good outcome, not a failure.
invalid=$(grep -c "Accessible invalid" "$work/program.log" || true)
echo "   \"Accessible invalid\" lines: $invalid"
key_errors=$(grep -c "keyEventError" "$work/program.log" || true)
echo "   \"keyEventError\" lines: $key_errors"
echo "   all lines: $(wc -l <"$work/program.log")"
kill "$program_pid" 2>/dev/null || true
