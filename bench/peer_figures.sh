#!/usr/bin/env bash
# Frame times and peak memory of our levels 1 and 19 at both qualities, interleaved with a
# race of Debian's supertuxkart (apt-get install supertuxkart) on the same display, so both
# see the same load. Both games swap their frames through SDL, so a frame is timed the same
# way for each: the interval between SDL_GL_SwapWindow returns, logged by a small preload
# library. Ours: 400 frames on high and 1,000 on low (which draws three times as fast, so
# some 8 s are kept on both rather than a few hundred milliseconds on low), the first 4 s
# dropped (start-up, the first meshes); the level's start panel is clicked away at frame 20,
# so the level runs. The peer: a 30 s race of four
# karts on lighthouse driven by its profile mode, the last 25 s kept (loading excluded).
# Usage: bench/peer_figures.sh [BUILD_DIR] [ROUNDS]   (default: build/default, 2; needs Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
rounds="${2:-2}"
game="$build/rockhaul"
peer=/usr/games/supertuxkart
[ -x "$game" ] || { echo "no $game: build it first"; exit 2; }
[ -x "$peer" ] || { echo "no $peer: apt-get install supertuxkart"; exit 2; }
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cat >"$work/swaps.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  static FILE* out;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  if (!out) out = fopen(getenv("SWAP_LOG"), "w");
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(out, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  fflush(out);
}
C
cc -O2 -shared -fPIC -o "$work/swaps.so" "$work/swaps.c" -ldl
# The median and 99th percentile of the logged intervals after the first ($2 = first) or in
# the last ($2 = last) $3 seconds.
stats() {
  python3 - "$@" <<'PY'
import sys
t = [int(l) for l in open(sys.argv[1]) if l.strip()]
s = float(sys.argv[3]) * 1e9
t = [x for x in t if x - t[0] >= s] if sys.argv[2] == "first" else [x for x in t if t[-1] - x <= s]
d = sorted((b - a) / 1e6 for a, b in zip(t, t[1:]))
print("frames %d  median %.1f ms  p99 %.1f ms" % (len(d), d[len(d) // 2], d[min(len(d) - 1, int(len(d) * 0.99))]))
PY
}
display=":$((70 + RANDOM % 20))"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
for level in 1 19; do
  printf 'boot\nuntil scene Menu max 2\nset int CurrentLevel %s\n' "$level" >"$work/set.scn"
  "$game" --headless --script "$work/set.scn" --data-dir "$work/level$level" >/dev/null
done
for round in $(seq "$rounds"); do
  for level in 19 1; do
    for quality in high low; do
      frames=400
      [ "$quality" = low ] && frames=1000
      rm -rf "$work/data" && cp -r "$work/level$level" "$work/data"
      peak=$(SWAP_LOG="$work/swaps" LD_PRELOAD="$work/swaps.so" /usr/bin/time -f "%M" "$game" \
        --scene GameScene --data-dir "$work/data" --bench-frames "$frames" --quality "$quality" \
        --clicks 640,480@20 2>&1 >/dev/null | tail -1)
      echo "round $round  level $level $quality  $(stats "$work/swaps" first 4)  peak $((peak / 1000)) MB"
    done
  done
  peak=$(HOME="$work/peer" SWAP_LOG="$work/swaps" LD_PRELOAD="$work/swaps.so" /usr/bin/time -f "%M" \
    "$peer" -w --screensize=1280x720 --disable-dynamic-lights --anisotropic=0 -R \
    --track=lighthouse --numkarts=4 --profile-time=30 2>&1 >/dev/null | tail -1)
  echo "round $round  peer race  $(stats "$work/swaps" last 25)  peak $((peak / 1000)) MB"
done
