#!/usr/bin/env bash
# Runs the AMF 3 fuzz target for SECONDS (default 600) from the seeds in seeds.txt, keeping the
# corpus it grows in CORPUS_DIR (default: a corpus/ folder next to the binary).
# Usage: tests/fuzz/run.sh path/to/amf3_fuzz [SECONDS] [extra libFuzzer flags...]
set -euo pipefail
fuzzer="$1"
seconds="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
corpus="${CORPUS_DIR:-$(dirname "$fuzzer")/corpus}"
seeds="$(dirname "$fuzzer")/seeds"
mkdir -p "$corpus" "$seeds"
while read -r name hex; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  printf '%s' "$hex" | tr -d ' ' | xxd -r -p > "$seeds/$name"
done < "$here/seeds.txt"
exec "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$@" "$corpus" "$seeds"
