#!/bin/bash
# Milliseconds from the start of `towerhold --frames 1` to its first drawn frame (the first
# SDL_RenderPresent), as the median of N runs on the display $DISPLAY (Xvfb is fine). Unlike the wall
# time of the whole run this leaves out the exit. Needs perf with uprobes (run as root).
#   tools/first_frame.sh build/towerhold [N]
set -e
exe=$1
runs=${2:-7}
sdl=$(ldd "$exe" | awk '/libSDL2-2/ {print $3}')
perf probe -q -x "$sdl" SDL_RenderPresent 2>/dev/null || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=()
for _ in $(seq "$runs"); do
  perf record -q -e probe_libSDL2:SDL_RenderPresent -e syscalls:sys_enter_execve -o "$work/p.data" -- \
    env SDL_AUDIODRIVER=dummy "$exe" --frames 1 --data-dir "$work/data" >/dev/null 2>&1
  times+=("$(perf script -i "$work/p.data" -F time,event 2>/dev/null |
    awk '/execve/ && !s {s = $1 + 0} /RenderPresent/ && !f {f = $1 + 0} END {printf "%.0f", (f - s) * 1000}')")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "first frame after: $(echo $sorted) ms; median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p") ms"
