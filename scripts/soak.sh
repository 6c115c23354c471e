#!/usr/bin/env bash
# The soak: the whole test suite run again and again on a busy machine, stopping at the
# first failure and saying what failed. A suite that passes here does not flake.
#
#   scripts/soak.sh [--runs N] [--two-cores] [--build DIR] [-- CTEST-ARGS...]
#
# Each run is `ctest -j $(nproc)` (-j 2 on two cores) while twice as many busy loops as
# cores spin beside it. --two-cores pins the suite and the loops to cores 0 and 1
# (taskset -c 0,1). The build folder (default build/) must hold a finished build. The
# output of a failed run is kept in DIR/soak-failed.log. Run it from a tree nobody edits
# meanwhile: a test script changed under a running shell fails for that alone.
set -euo pipefail

runs=10
two=0
build=build
extra=()
while (( $# )); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --two-cores) two=1; shift ;;
    --build) build=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: $0 [--runs N] [--two-cores] [--build DIR] [-- CTEST-ARGS...]" >&2; exit 2 ;;
  esac
done
[[ $runs =~ ^[0-9]+$ ]] && (( runs > 0 )) || { echo "soak: --runs wants a positive number" >&2; exit 2; }
cd "$(dirname "$0")/.."
[[ -f "$build/CTestTestfile.cmake" ]] || { echo "soak: no build in $build (make build first)" >&2; exit 2; }
build=$(cd "$build" && pwd)

pin=()
if (( two )); then
  command -v taskset >/dev/null || { echo "soak: taskset (util-linux) is missing" >&2; exit 2; }
  pin=(taskset -c 0,1)
  cores=2
else
  cores=$(nproc)
fi

loops=()
stop_loops() {
  if (( ${#loops[@]} )); then
    kill "${loops[@]}" 2>/dev/null || true
    wait "${loops[@]}" 2>/dev/null || true
  fi
  loops=()
}
trap stop_loops EXIT
# Stopped by a signal, it still takes its busy loops with it.
trap 'exit 130' INT TERM
for _ in $(seq 1 $((2 * cores))); do
  "${pin[@]}" bash -c 'while :; do :; done' &
  loops+=($!)
done

log=$(mktemp)
trap 'status=$?; stop_loops; rm -f "$log"; exit $status' EXIT
echo "soak: $runs runs of the suite at -j $cores beside $((2 * cores)) busy loops$( (( two )) && echo ", on cores 0 and 1")"
start=$SECONDS
for run in $(seq 1 "$runs"); do
  t=$SECONDS
  if (cd "$build" && "${pin[@]}" ctest -j "$cores" --output-on-failure "${extra[@]}") >"$log" 2>&1; then
    echo "run $run: passed ($(grep -o 'out of [0-9]*' "$log" | tail -n1 | sed 's/out of //') tests, $((SECONDS - t)) s)"
    continue
  fi
  cp "$log" "$build/soak-failed.log"
  echo "run $run: FAILED after $((SECONDS - t)) s:"
  sed -n '/The following tests FAILED/,$p' "$log"
  echo "(the whole output is in $build/soak-failed.log)"
  exit 1
done
echo "soak: $runs of $runs runs passed in $((SECONDS - start)) s"
