#!/usr/bin/env bash
# Reads the sources of a build tree that the fuzz build compiles with clang as
# the tree compiles them (its compile_commands.json, the compiler swapped for
# clang), checking syntax and types only: the fuzz build needs clang, and gcc
# accepts code that clang refuses. The test programs' sources (those built
# against the test framework) are left out: no clang build compiles them, and
# they would double the time. Prints clang's diagnostics; exits 1 when it
# refuses a source.
#   tools/clang-syntax.sh BUILD_DIR [JOBS]         every source, JOBS at once
#   tools/clang-syntax.sh --prepare BUILD_DIR      the list and headers below
#   tools/clang-syntax.sh --share K N BUILD_DIR    every Nth source from the
#                                                  Kth (0-based), one at a time
# The tests of a gcc build run the shares beside the other tests (ctest
# clang_syntax.*), on what --prepare left in BUILD_DIR/clang-syntax.
# Most of a source's time would go into the standard headers, so they are
# read once into a precompiled header; debug and optimisation options, which
# change nothing checked here, are left out, as the header needs.
set -euo pipefail
mode=all share=0 shares=1
case ${1:-} in
  --prepare) mode=prepare; shift ;;
  --share) mode=share share=${2:?share} shares=${3:?shares}; shift 3 ;;
esac
build=$(cd "${1:?build directory}" && pwd)
jobs=1
[ $mode = all ] && jobs=${2:-$(nproc)}
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "clang-syntax: no $commands" >&2; exit 1; }
if [ $mode = all ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  work=$build/clang-syntax
  mkdir -p "$work"
fi

if [ $mode != share ]; then
  # CMake writes each entry's "directory" line before its "command" line;
  # the command is a JSON string, in which only \" and \\ are escaped. One
  # line a source: its directory, a tab, its command without the compiler,
  # the object file, -g and -O.
  sed -n -e 's/^  "directory": "\(.*\)",$/\1/p' -e 's/^  "command": "\(.*\)",$/\1/p' "$commands" |
    sed 's/\\\(.\)/\1/g' | paste - - | grep -v GTEST_HAS |
    sed -e 's/\t[^ ]* /\t/' -e 's/ -o [^ ]*//' -e 's/ -g / /' -e 's/ -O[0-9s]\b//g' >"$work/sources"

  # The header's options: those of the first source, without include paths,
  # the source and a path define.
  header_options() {
    head -n1 "$work/sources" | cut -f2 |
      sed -e 's/ -I[^ ]*//g' -e 's/ -isystem [^ ]*//g' -e 's/ -c [^ ]*$//' -e 's/-D[A-Z_]*_DIR=[^ ]* //'
  }
  {
    for h in algorithm array cassert cmath cstddef cstdint cstdio cstdlib cstring filesystem fstream functional \
      iterator limits map memory numbers optional set span sstream string string_view tuple utility vector; do
      echo "#include <$h>"
    done
    printf '#if defined(__x86_64__)\n#include <emmintrin.h>\n#endif\n'
  } >"$work/base.h"
  eval "clang++ $(header_options) -fpch-instantiate-templates -x c++-header $work/base.h -o $work/base.pch"
  [ $mode = prepare ] && exit 0
fi
[ -f "$work/base.pch" ] || { echo "clang-syntax: run --prepare first" >&2; exit 1; }

read_one() {
  local dir=${1%%$'\t'*} line=${1#*$'\t'}
  cd "$dir" && eval "clang++ -include-pch $CLANG_SYNTAX_WORK/base.pch -fsyntax-only $line"
}
export -f read_one
export CLANG_SYNTAX_WORK=$work

status=0
awk -v k="$share" -v n="$shares" '(NR - 1) % n == k' "$work/sources" >"$work/share$share"
tr '\n' '\0' <"$work/share$share" | xargs -0 -r -P "$jobs" -n 1 bash -c 'read_one "$0"' || status=$?
sources=$(wc -l <"$work/share$share")
if [ $status -ne 0 ]; then
  echo "clang-syntax: clang refuses sources of $build (above)" >&2
  exit 1
fi
echo "clang-syntax: clang reads all $sources sources"
