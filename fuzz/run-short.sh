#!/usr/bin/env bash
# Builds the store-text fuzzer with clang in its own build folder and runs it for about a minute.
# Usage: fuzz/run-short.sh [SECONDS]   (a crash leaves its input in build-fuzz/findings/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-fuzz"
seconds=${1:-60}

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTENUN_FUZZ=ON -DTENUN_BENCH=OFF >/dev/null
cmake --build "$dir" --target tenun_store_text_fuzz

# Seeds: the packaged template designs (the store text as the app writes it) and a few small ones.
corpus="$dir/corpus/store-text"
mkdir -p "$corpus" "$dir/findings"
[ -f "$root/assets/Templates/designs.txt" ] && cp "$root/assets/Templates/designs.txt" "$corpus/templates.xml"
printf '<SaveState><saveData /></SaveState>' >"$corpus/empty.xml"
printf '<SaveState><saveData><SaveData><saveFileName> a &amp; &#xD; </saveFileName><dateSaved /></SaveData></saveData></SaveState>' >"$corpus/one.xml"

"$dir/fuzz/tenun_store_text_fuzz" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -artifact_prefix="$dir/findings/" -print_final_stats=1
