#!/bin/sh
# Takes, in one go, the figures docs/performance.md gives of the scenes as
# played and of the heavy tick: room 711's climb, the core fight's rounds and
# the final battle's phases 5-7, each at 640 x 480 and 1280 x 960 (median,
# 90th percentile and worst frame beside the bare frame's, pixels filled by
# layer), their headless ticks, the heavy scene's tick and start-up, and
# phase 6 under the game's frame pacer at FULL and at AUTO, each with the
# load average it ran at. Run it on a quiet machine, after building
# the benchmarks in a release build:
#
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVETALNA_BENCH=ON
#   cmake --build build/rel -j 3 --target room711_bench coreboss_bench final_battle_bench \
#     heavy_scene_bench startup_bench
#   bench/take_figures.sh [build/rel [OUT_FOLDER]]
#
# Each program's whole output goes to OUT_FOLDER (figures-DATE by default),
# with the machine's load before and after it and how long it took; the
# summary at the end is what the tables of docs/performance.md take. A
# program that fails (a route that does not reach its scene, a scene that is
# not the played one) is named and the others still run; the script then
# exits 1.
#
# The 1280 x 960 frames of the core fight and the final battle are drawn
# every second frame (FIGURES_EVERY_1280, 2 by default; 1 draws them all),
# to keep the whole within ten minutes on the 8-core build machine when it
# is quiet. Loaded (load average 20-27, shared with four other builds) the
# same run took about 40 minutes; each program's time is in its file.
set -u

build=${1:-build/rel}
out=${2:-figures-$(date +%Y%m%d-%H%M)}
every1280=${FIGURES_EVERY_1280:-2}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for program in room711_bench coreboss_bench final_battle_bench heavy_scene_bench startup_bench; do
  if [ ! -x "$build/bench/$program" ]; then
    echo "no $build/bench/$program: build the benchmarks first (see the top of $0)" >&2
    exit 2
  fi
done
mkdir -p "$out" || exit 2

failed=""
started=$(date +%s)

load() { cut -d' ' -f1-3 /proc/loadavg; }

# run NAME PROGRAM ARGS...: one program, its output in OUT/NAME.txt.
run() {
  name=$1
  shift
  from=$(date +%s)
  echo "== $name: $*"
  {
    echo "# $* (load before: $(load))"
    "$build/bench/$@"
    status=$?
    echo "# exit $status, $(($(date +%s) - from)) s (load after: $(load))"
  } > "$out/$name.txt" 2>&1
  tail -n 1 "$out/$name.txt"
  if ! grep -q "^# exit 0," "$out/$name.txt"; then failed="$failed $name"; fi
}

run room711 room711_bench
run coreboss_ticks coreboss_bench tick
run coreboss_640 coreboss_bench frame --window 640
run coreboss_1280 coreboss_bench frame --window 1280 --every "$every1280"
run final_battle_ticks final_battle_bench tick
run final_battle_640 final_battle_bench frame --window 640
run final_battle_1280 final_battle_bench frame --window 1280 --every "$every1280"
run heavy_tick heavy_scene_bench tick
run startup startup_bench
# Phase 6 under the game's own pacer with FRAME SETTING's FULL and then AUTO:
# how many game frames a second each keeps. Played in real time, so each
# takes a minute or more a setting; FIGURES_PACED=0 leaves them out.
if [ "${FIGURES_PACED:-1}" != 0 ]; then
  run paced_640 final_battle_bench --paced --window 640 --only "phase 6"
  run paced_1280 final_battle_bench --paced --window 1280 --only "phase 6"
fi

echo
echo "== summary ($(($(date +%s) - started)) s in all; every program's output is in $out/)"
for f in "$out"/*.txt; do
  echo "-- $(basename "$f" .txt)"
  grep -E "under the pacer|load average|: [0-9]+ (frames timed|ticks)|median|      [a-z0-9 :]+ +[0-9]+$|tick,|first opening frame|x the floor|^# exit" "$f"
done
if [ -n "$failed" ]; then
  echo "FAILED:$failed" >&2
  exit 1
fi
