#!/bin/sh
# The game in a real window under Xvfb, on one core: the start-up (process start to the first
# presented frame, from the game's own --frame-times, and the median time of each step before it,
# from its log) and the CPU the window takes at rest at the counter, at 1x (480 x 854 pixels) and
# at 2x (the window resized to 960 x 1708).
# Needs Xvfb (package xvfb) and xdotool. Run from the top of the repository, for example:
#   bench/window_measure.sh                      # build/src/munyari, 10 start-ups, 60 s at rest
#   RUNS=20 REST_SECONDS=120 CORE=3 bench/window_measure.sh path/to/munyari
#   REST_SECONDS=0 DISPLAY_NUMBER=88 bench/window_measure.sh   # the start-up alone
set -eu

bin=$(realpath "${1:-build/src/munyari}")
runs=${RUNS:-10}
rest=${REST_SECONDS:-60}
core=${CORE:-0}
display=:${DISPLAY_NUMBER:-79}
ticks=$(getconf CLK_TCK)

for tool in Xvfb xdotool taskset; do
    command -v $tool >/dev/null || { echo "window_measure: needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    # Waited for, so a measurement right after this one finds the display free.
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 1200x1800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# Without its server SDL would quietly fall back to a driver with no window, and measure that.
socket=/tmp/.X11-unix/X${display#:}
i=0
until [ -S "$socket" ]; do
    kill -0 "$xvfb" 2>/dev/null && [ $i -lt 100 ] || { echo "window_measure: Xvfb did not start on $display" >&2; exit 2; }
    sleep 0.1
    i=$((i + 1))
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# The opening story told (headless), so every window launch opens at the counter with its short
# launch story.
i=0
while [ $i -lt 80 ]; do printf 'tap 240 300\nframes 15\n'; i=$((i + 1)); done > "$work/opening.txt"
"$bin" --headless --data-dir "$work/data" --script "$work/opening.txt"

# ---- start-up: the at_ms of the first presented frame, one launch after another
: > "$work/startups"
i=0
while [ $i -lt "$runs" ]; do
    rm -f "$work/times"
    taskset -c "$core" "$bin" --data-dir "$work/data" --frames 1 --frame-times "$work/times" --log "$work/startup.log"
    awk '$5 == "full" { print $2; exit }' "$work/times" >> "$work/startups"
    i=$((i + 1))
done
sort -n "$work/startups" | awk -v runs="$runs" '
    { v[NR] = $1 } END { printf "start-up to the first presented frame: median %.1f ms, min %.1f, max %.1f (%d launches)\n",
                         v[int((NR + 1) / 2)], v[1], v[NR], runs }'
# The game's own line of steps, one a launch: "start-up: STEP at N ms (cpu C), STEP at ...".
grep '^start-up: ' "$work/startup.log" | sed 's/^start-up: //' | awk -F', ' '
    function median(list,    n, i, j, t, v) {
        n = split(list, v, " ")
        for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return v[int((n + 1) / 2)]
    }
    { for (i = 1; i <= NF; i++) {
          if (!match($i, / at [0-9.]+ ms \(cpu [0-9.]+\)$/)) continue
          name = substr($i, 1, RSTART - 1); split(substr($i, RSTART), f, " ")
          if (!(name in at)) order[++steps] = name
          at[name] = at[name] " " f[2]; cpu[name] = cpu[name] " " substr(f[5], 1, length(f[5]) - 1)
      } }
    END { print "  medians of the steps (ms since the process started, processor ms used by then):"
          for (i = 1; i <= steps; i++) printf "    %-32s %6.1f  (cpu %5.1f)\n", order[i], median(at[order[i]]), median(cpu[order[i]]) }'
[ "$rest" -gt 0 ] || exit 0

# ---- at rest: the launch story tapped through in real time, then `rest` seconds at the counter
i=0
{ printf 'frames 30\n'; while [ $i -lt 40 ]; do printf 'tap 240 300\nframes 15\n'; i=$((i + 1)); done; printf 'frames 60\n'; } \
    > "$work/close-story.txt"
script_frames=730

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for scale in 1 2; do
    rm -f "$work/times"
    taskset -c "$core" "$bin" --data-dir "$work/data" --script "$work/close-story.txt" --frame-times "$work/times" &
    game=$!
    until [ -s "$work/times" ] && [ "$(wc -l < "$work/times")" -gt 1 ]; do sleep 0.2; done
    if [ $scale = 2 ]; then
        xdotool search --sync --pid "$game" | head -1 | xargs -I{} xdotool windowsize {} 960 1708
    fi
    until [ "$(wc -l < "$work/times")" -gt $((script_frames + 30)) ]; do sleep 0.5; done
    from_frame=$(($(wc -l < "$work/times") - 1))
    t0=$(cpu_ticks "$game")
    sleep "$rest"
    t1=$(cpu_ticks "$game")
    memory=$(awk '/^VmHWM/ { peak = $2 } /^VmRSS/ { now = $2 } END { printf "resident %.1f MB (peak %.1f)", now / 1024, peak / 1024 }' "/proc/$game/status")
    to_frame=$(($(wc -l < "$work/times") - 1))
    kill -TERM "$game"
    wait "$game" || true
    game=
    awk -v from="$from_frame" -v to="$to_frame" -v used=$((t1 - t0)) -v hz="$ticks" -v secs="$rest" -v scale=$scale -v memory="$memory" '
        !/^#/ && $1 > from && $1 <= to { n++; if ($5 != "none") { drawn++; draw += $4 } update += $3 }
        END { printf "at rest, %dx: %.1f%% of one core over %d s; %d frames, %d drawn (mean draw %.2f ms), mean update %.3f ms; %s\n",
              scale, 100 * used / hz / secs, secs, n, drawn, drawn ? draw / drawn : 0, n ? update / n : 0, memory }' "$work/times"
done
