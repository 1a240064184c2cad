#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What a first visit downloads: every file of the site once, largest first, in three columns:
#   served   what app/web/serve.mjs sends a browser that takes brotli: the build's NAME.br (or
#            NAME.gz) beside a file, else the file as it is
#   gzip     the file through gzip -9, as a host that compresses on the fly sends it
#   raw      the file's own size
# The compressed copies themselves are not counted as files of their own, nor the manifest's
# screenshots, which a browser fetches only for its install dialog, nor the fallback font's
# whole, which the page fetches only once a character on screen needs it (both listed after the
# total). Then the part of the visit the app's first frame waits for.
#   bench/web/size.sh [SITE]   (build-web/site unless told)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=${1:-$root/build-web/site}
[ -d "$site" ] || { echo "size.sh: no site in $site (run scripts/web.sh)" >&2; exit 1; }
measure() { while IFS= read -r file; do
  raw=$(stat -c %s "$file")
  served=$raw
  for packed in "$file.br" "$file.gz"; do
    if [ -f "$packed" ]; then served=$(stat -c %s "$packed"); break; fi
  done
  printf '%10d %10d %10d  %s\n' "$served" "$(gzip -9 -c "$file" | wc -c)" "$raw" "${file#"$site"/}"
done | sort -rn; }
on_need="$site/fonts/Fallback.ttf"
sizes=$(find "$site" -type f ! -name '*.br' ! -name '*.gz' ! -path "$site/screenshots/*" ! -path "$on_need" | measure)
shots=$(find "$site" -type f -path "$site/screenshots/*" ! -name '*.br' ! -name '*.gz' | measure)
needed=$(find "$site" -type f -path "$on_need" | measure)
printf '%10s %10s %10s  %s\n' served gzip raw file
echo "$sizes"
echo "$sizes" | awk '{served += $1; gzip += $2; raw += $3}
  END {printf "first visit: served %d bytes (%.2f MB, %.2f MiB), gzip -9 %d bytes (%.2f MB), raw %d bytes (%.2f MB)\n",
    served, served / 1e6, served / 1048576, gzip, gzip / 1e6, raw, raw / 1e6}'
# The part of it the app's first frame waits for: the page, the program's first part with its
# data, and the splash's two faces (the page fetches the rest while the splash shows).
echo "$sizes" | awk '$4 ~ /^(index\.html|page\.(js|css)|icons\/Tenun-mark-384\.png|tenun\.(js|wasm|data)|fonts\/(Regular|Bold)\.ttf)$/ {
    served += $1; gzip += $2; raw += $3}
  END {printf "before the first frame: served %d bytes (%.2f MB), gzip -9 %d bytes, raw %d bytes\n", served, served / 1e6, gzip, raw}'
[ -z "$shots" ] || { echo "fetched only by an install dialog:"; echo "$shots"; }
[ -z "$needed" ] || { echo "fetched only once a character on screen needs it:"; echo "$needed"; }
