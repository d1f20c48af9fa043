#!/usr/bin/env bash
# The desktop build's figures: launch to the first drawn frame and to the first "Menu" frame,
# then, for each level given, frame times at 1280 x 720 and the peak resident memory over 900
# frames. Runs under Xvfb with Mesa's software renderer (no GPU needed); the memory is measured
# there because SDL's offscreen driver grows with every frame drawn (Mesa's pbuffer path).
# Usage: bench/desktop_figures.sh [BUILD_DIR] [LEVEL ...]   (default: build/default, 19 13 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(19 13 7)
game="$build/rockhaul"
[ -x "$game" ] || { echo "no $game: build it first (cmake --preset default && ninja -C build/default)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
windowed() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

echo "== start-up (five launches, fresh data directory each)"
for i in 1 2 3 4 5; do
  windowed "$game" --data-dir "$work/start$i" --bench-frames 90 2>/dev/null | grep -E '^first'
done

for level in "${levels[@]}"; do
  data="$work/level$level"
  printf 'boot\nuntil scene Menu max 2\nset int CurrentLevel %s\n' "$level" >"$work/set.scn"
  "$game" --headless --script "$work/set.scn" --data-dir "$data" >/dev/null
  echo "== level $level, 900 frames"
  windowed /usr/bin/time -f "peak resident memory %M KB" \
    "$game" --scene GameScene --data-dir "$data" --bench-frames 900 2>&1 |
    grep -E '^frames|^peak'
done
