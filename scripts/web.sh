#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds Tenun for the browser into build-web/site/, a folder any static web host can serve as it is.
#   web.sh               builds the site
#   web.sh serve [PORT]  builds it, then serves it on 127.0.0.1 (port 8080 unless told)
#   TENUN_WEB_DEPS=DIR   the web libraries' prefix, if built elsewhere (see scripts/web-deps.sh)
#   TENUN_WEB_JOBS=N     parallel compile jobs (all cores unless told)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web="$root/build-web"
site="$web/site"
jobs=${TENUN_WEB_JOBS:-$(nproc)}
say() { echo "web.sh: $*" >&2; }

mode=build; port=8080
if [ "${1:-}" = "serve" ]; then
  mode=serve; port=${2:-8080}
  [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || { say "not a port: $port"; exit 2; }
elif [ $# -gt 0 ]; then
  sed -n '2,6s/^# \{0,1\}//p' "$0" >&2; exit 2
fi

# Debian's Emscripten: its cache is frozen (EM_CACHE must stay unset) and its optimiser needs
# Node's modules.
unset EM_CACHE
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say "checking the Debian packages"
"$root/scripts/deps.sh" --web >&2

say "building the web libraries (once; reused while scripts/web-deps.pins stays)"
export TENUN_WEB_JOBS=$jobs
"$root/scripts/web-deps.sh"
deps=$(realpath -m "${TENUN_WEB_DEPS:-$web/deps}")

say "building the pattern generator, the drape simulator and the grapheme table generator for this machine in $web/host"
cmake -S "$root" -B "$web/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTENUN_BENCH=OFF --log-level=WARNING > /dev/null
cmake --build "$web/host" -j "$jobs" --target tenun_patterngen tenun_drape tenun_graphemegen > /dev/null

say "building tenun.wasm in $web/wasm"
log="$web/wasm.log"
# CMake keeps the libraries it found: another prefix needs a fresh configure.
if [ "$(cat "$web/wasm/deps-prefix" 2>/dev/null)" != "$deps" ]; then
  rm -f "$web/wasm/CMakeCache.txt"; mkdir -p "$web/wasm"; echo "$deps" > "$web/wasm/deps-prefix"
fi
{ emcmake cmake -S "$root" -B "$web/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTENUN_WEB_DEPS="$deps" -DTENUN_PATTERNGEN="$web/host/tools/tenun_patterngen" \
    -DTENUN_DRAPE="$web/host/tools/tenun_drape" -DTENUN_GRAPHEMEGEN="$web/host/tools/tenun_graphemegen" \
    --log-level=WARNING &&
  cmake --build "$web/wasm" -j "$jobs"; } > "$log" 2>&1 ||
  { grep -v '^\[' "$log" | tail -40 >&2; say "the web build failed (log: $log)"; exit 1; }
grep -A2 '^CMake Warning' "$log" | grep -v '^CMake Warning\|^Call Stack\|^--\|^$' >&2 || true

say "assembling $site"
rm -rf "$site"; mkdir -p "$site/icons" "$site/fonts"
cp "$web/wasm/tenun.js" "$web/wasm/tenun.wasm" "$web/wasm/tenun.data" "$web/wasm/tenun-content.data" \
  "$web/wasm/tenun-content.json" "$site/"
# The fonts, each its own file and cut down to the characters the app needs: the page fetches the
# splash's faces with the program, the others while the splash shows (cmake/WebApp.cmake).
cp "$web/wasm/fonts/"*.ttf "$site/fonts/"
# The notices of the libraries and fonts the app links and ships, which the page links to.
cp "$root/THIRD-PARTY-NOTICES.md" "$site/"
# The icons a home screen asks for and the mark the page shows while loading, packed tighter
# (optipng keeps every pixel: fewer colours where the picture has few, and better filters).
cp "$web/wasm/assets/Icons/Home/"*.png "$site/icons/"
optipng -quiet -o2 "$site/icons/"*.png
if [ -d "$root/app/web" ]; then
  # The page's own files; the local server stays out of the site.
  find "$root/app/web" -mindepth 1 -maxdepth 1 ! -name 'serve.*' -exec cp -r {} "$site/" \;
fi
if [ ! -f "$site/index.html" ]; then
  # Until the page exists: the canvas and the program, nothing more.
  cat > "$site/index.html" <<'HTML'
<!doctype html>
<html lang="ms">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">
<title>Tenun</title><style>html,body{margin:0;height:100%;background:#000}canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="canvas"></canvas>
<script>var Module = {canvas: document.getElementById('canvas')};</script>
<script src="tenun.js"></script>
</body>
</html>
HTML
fi
# The program in two parts (cmake/WebApp.cmake): a start in the browser, with the instrumented
# program the link wrote, records which functions run before the rest of the content is in; the
# whole program (tenun.wasm.orig) is split by it into tenun.wasm, which comes with the page, and
# tenun.deferred.wasm, which the page fetches while the splash shows. Without a browser to run the
# start in, tenun.wasm stays whole and tenun.deferred.wasm is an empty module.
say "splitting tenun.wasm by what a start runs before the rest of the content has come"
profile="$web/start.profile"
rm -f "$profile"
split_features=(--enable-mutable-globals --enable-sign-ext --enable-exception-handling)
if { "$root/tests/web/install.sh" && node "$root/scripts/web-split.mjs" "$site" "$profile"; } >>"$log" 2>&1; then
  wasm-split "${split_features[@]}" --export-prefix=% --profile="$profile" "$web/wasm/tenun.wasm.orig" \
    -o1 "$site/tenun.wasm" -o2 "$site/tenun.deferred.wasm"
else
  say "no browser ran the start (log: $log): tenun.wasm stays whole"
  cp "$web/wasm/tenun.wasm.orig" "$site/tenun.wasm"
  printf '\0asm\1\0\0\0' > "$site/tenun.deferred.wasm"
fi
# Templates (NAME.in) get the build's name, which changes with any file of the site, and the list
# of the site's files.
build_id=$(cd "$site" && find . -type f ! -name '*.in' -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-12)
# The manifest's screenshots are for an install dialog, fetched by the browser only then: they
# stay out of the offline cache. The files the page fetches only when the app needs them (the
# fallback font's whole) are kept in it once fetched, not with the others.
on_need=(fonts/Fallback.ttf)
on_need_json=$(printf '"%s"\n' "${on_need[@]}" | paste -sd, -)
files_json=$(cd "$site" && find . -type f ! -name '*.in' ! -path './screenshots/*' | sed 's|^\./||' | sort |
  grep -vxF "$(printf '%s\n' "${on_need[@]}")" | sed 's/.*/"&"/' | paste -sd, -)
for template in $(find "$site" -name '*.in'); do
  sed -e "s/@TENUN_BUILD@/$build_id/g" -e "s|@TENUN_FILES@|[$files_json]|g" \
    -e "s|@TENUN_FILES_ON_NEED@|[$on_need_json]|g" "$template" > "${template%.in}"
  rm "$template"
done

# Each file that compresses, also compressed beside it (NAME.br, NAME.gz), for a host that sends
# those to a browser that takes them (app/web/serve.mjs does). PNGs are compressed already.
say "compressing the site's files"
find "$site" -type f ! -name '*.png' -print0 | xargs -0 -n 1 -P "$jobs" sh -c '
  brotli --best --keep --force --output="$1.br" "$1" && gzip -9 --no-name --keep --force "$1" &&
  for packed in "$1.br" "$1.gz"; do
    [ "$(stat -c %s "$packed")" -lt "$(stat -c %s "$1")" ] || rm "$packed"
  done' compress
say "built $site (build $build_id)"

if [ "$mode" = serve ]; then
  server=""
  [ -d "$root/app/web" ] && server=$(find "$root/app/web" -maxdepth 1 -name 'serve.*' | sort | head -1)
  say "serving $site at http://127.0.0.1:$port/ (Ctrl-C stops)"
  case "$server" in
    *.py) exec python3 "$server" "$site" "$port" ;;
    *.js | *.mjs) exec node "$server" "$site" "$port" ;;
    *.sh) exec bash "$server" "$site" "$port" ;;
    *) exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" ;;
  esac
fi
