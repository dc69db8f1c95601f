#!/bin/sh
# The game's own start-up as a process, headless, on one core: the wall time of a run of one frame
# (the process started, the library, the save record, the sounds, the scenes, the first frame, the
# save at its end), and the peak resident memory of that run and of a short scripted game (the
# opening story tapped through, a pull and its prize). Run from the top of the repository, for
# example:
#   bench/startup_measure.sh                  # build/src/munyari, 20 runs on core 0
#   RUNS=50 CORE=3 bench/startup_measure.sh path/to/munyari
# The window's first presented frame: bench/window_measure.sh.
set -eu

bin=$(realpath "${1:-build/src/munyari}")
runs=${RUNS:-20}
core=${CORE:-0}
for tool in taskset /usr/bin/time; do
    command -v $tool >/dev/null || { echo "startup_measure: needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

now_ns() { date +%s%N; }
: > "$work/walls"
i=0
while [ $i -lt "$runs" ]; do
    start=$(now_ns)
    taskset -c "$core" "$bin" --headless --frames 1 > /dev/null
    echo $(( ($(now_ns) - start) / 1000 )) >> "$work/walls"
    i=$((i + 1))
done
sort -n "$work/walls" | awk -v runs="$runs" '
    { v[NR] = $1 / 1000 } END { printf "headless run of one frame: median %.1f ms, min %.1f, max %.1f (%d runs)\n",
                                v[int((NR + 1) / 2)], v[1], v[NR], runs }'

peak_kb() { /usr/bin/time -f %M taskset -c "$core" "$@" 2>&1 > /dev/null | tail -1; }
echo "peak resident memory, headless run of one frame: $(peak_kb "$bin" --headless --frames 1) kB"

{
    printf 'frames 45\n'
    i=0
    while [ $i -lt 60 ]; do printf 'tap 240 700\nframes 12\n'; i=$((i + 1)); done
    printf 'frames 60\ntap 165 450\nframes 240\ntap 240 600\nframes 120\ntap 240 600\nframes 120\n'
} > "$work/game.txt"
echo "peak resident memory, a short scripted game: $(peak_kb "$bin" --headless --seed 1 --script "$work/game.txt") kB"
