#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build/fuzz and runs them one after the
# other, each for at most SECONDS or RUNS executions, on a copy of its seed
# corpus, an input that runs past FUZZ_TIMEOUT seconds (default 10) a
# failure. See docs/fuzzing.md.
#   [FUZZ_TIMEOUT=N] tools/fuzz.sh [SECONDS] [RUNS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
runs=${2:-1000000}
shift $(($# > 2 ? 2 : $#))
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVETALNA_SANITIZE=ON -DMORVETALNA_BENCH=OFF -DMORVETALNA_FUZZ=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j 4 --target "${targets[@]}"
mkdir -p "$build/logs" "$build/artifacts"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan_suppressions.txt:print_suppressions=0
# The targets that load the system fonts unwind every allocation fully (the
# font library keeps no frame pointers), so that a suppression can name where
# its memory was allocated. It halves a target's speed: only these.
font_targets=" room_play_fuzz story_fuzz "
# A target whose world lives on from one input to the next frees in one input
# what an earlier one made, so the fuzzer takes nearly every input for a leak
# and plays it again under a check of the whole heap (three to four times the
# input's time). Its leaks are checked once, at the end of the run.
whole_run_leak_check=" room_play_fuzz "
# Flags of one target. room_play_fuzz patches its room's map from byte 4 on,
# three bytes a patch: 604 bytes are 200 patches, the cells around the player
# with every byte of each. It runs a few inputs a second, too few for
# libFuzzer's slow widening of the length limit (-len_control) to let its
# inputs grow within a run, so they may take the whole length at once.
target_flags() {
  case $1 in
    room_play_fuzz) echo "-max_len=604 -len_control=0" ;;
  esac
}
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "== $t"
  status=0
  unwind=""
  [[ $font_targets == *" $t "* ]] && unwind=fast_unwind_on_malloc=0
  leaks=1
  [[ $whole_run_leak_check == *" $t "* ]] && leaks=0
  ASAN_OPTIONS=$unwind "$build/tests/fuzz/$t" "$corpus" $(target_flags "$t") -detect_leaks=$leaks -max_total_time="$seconds" -runs="$runs" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 >"$build/logs/$t.log" 2>&1 || status=$?
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+ +DONE" "$build/logs/$t.log" || true
  echo "exit $status, corpus $(ls "$corpus" | wc -l) inputs, the longest $(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1) bytes"
done
