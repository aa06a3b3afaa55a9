#!/usr/bin/env bash
# Runs every fuzz target of a clang sanitizer build for a short fixed time on its seed corpus:
# fuzz.sh [build folder, default build/asan]. The corpora are written afresh from the tree's test
# data (fuzz/make_seeds.py) into the build folder. Two targets run at once (ZB_FUZZ_JOBS). A crash,
# leak, timeout or sanitizer report fails the run: its log and reproducer stay in <build>/fuzz-logs
# and their paths and the first lines of the report are printed; so does a target whose coverage
# stays below a floor. Ends with one line per target with its coverage ("cov:", the edges libFuzzer
# saw) and runs.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build/asan}" && pwd) || exit 2
jobs=${ZB_FUZZ_JOBS:-2}

# Seconds and longest input of each target; the document readers get more time.
targets=(
  "annotation_xml_fuzzer 15 65536"
  "table_document_fuzzer 15 65536"
  "gallery_item_fuzzer 15 65536"
  "language_pack_fuzzer 15 16384"
  "layout_document_fuzzer 5 16384"
  "sdk_message_fuzzer 5 4096"
  "service_settings_fuzzer 5 65536"
  "legacy_record_fuzzer 5 4096"
  "sp2_stream_fuzzer 5 4096"
  "legacy_frame_fuzzer 5 4096"
  "sp2_contacts_fuzzer 5 1024"
  "hex_image_fuzzer 5 8192"
  "table_stream_fuzzer 5 8192"
  "touch_frame_report_fuzzer 5 4096"
  "slate_report_fuzzer 5 4096"
  "pen_display_report_fuzzer 5 4096"
  "corvex_frame_pair_fuzzer 15 8192"
)

# Fewer edges than this mean the reader itself went unseen.
min_cov=100

names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
cmake --build "$build" --target "${names[@]}" >&2 || exit 2

corpus=$build/fuzz-corpus
logs=$build/fuzz-logs
rm -rf "$corpus" "$logs"
mkdir -p "$corpus" "$logs"
python3 "$root/fuzz/make_seeds.py" "$corpus" || exit 2

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# run <target> <seconds> <max_len>: the output goes to the target's log, the exit code to its
# status file.
run() {
  local folder=$corpus/$1 status=0
  mkdir -p "$folder"
  "$build/bin/$1" -max_total_time="$2" -max_len="$3" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$logs/$1-" "$folder" >"$logs/$1.log" 2>&1 || status=$?
  echo "$status" >"$logs/$1.status"
}

started=$(date +%s)
for entry in "${targets[@]}"; do
  read -r name seconds max_len <<<"$entry"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  run "$name" "$seconds" "$max_len" &
done
wait

failed=0
summary=()
for name in "${names[@]}"; do
  status=$(cat "$logs/$name.status" 2>/dev/null || echo 2)
  log=$logs/$name.log
  # libFuzzer's last status line: "#<runs> DONE cov: <edges> ft: <features> ...".
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  cov=${cov:-cov: 0}
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if ((status != 0)) || grep -q -e 'runtime error:' -e '^==[0-9]*==ERROR' "$log"; then
    failed=1
    summary+=("fuzz.sh: $name FAILED (exit $status), $cov, log $log")
    echo "fuzz.sh: $name FAILED (exit $status); log $log"
    sed -n 's/.*Test unit written to /fuzz.sh: reproducer: /p' "$log"
    grep -m 1 -A 30 -e 'runtime error:' -e '^==[0-9]*==ERROR' -e 'ERROR: libFuzzer' "$log"
  elif ((${cov#cov: } < min_cov)); then
    # Coverage seen only in the target's own file: the libraries were built without it.
    failed=1
    summary+=("fuzz.sh: $name FAILED: $cov is below $min_cov (ZB_FUZZ_COVERAGE off?), log $log")
  else
    summary+=("fuzz.sh: $name passed, $cov, ${runs:-?} runs")
  fi
done
ended=$(date +%s)
printf '%s\n' "${summary[@]}"
echo "fuzz.sh: ${#names[@]} targets, $((ended - started)) s (wall), logs in $logs"
exit "$failed"
