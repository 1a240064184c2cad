# SPDX-License-Identifier: Apache-2.0
# The app for the web, in the build folder: tenun.js and tenun.wasm (see SPLIT_MODULE below), and
# the packaged content (mounted at /assets, where the app finds it beside its working folder) in
# three parts, so that a slow link shows the splash before the rest has come:
#   tenun.data            what the splash needs: its logos and the template designs the store
#                         reads at its start, loaded with the program
#   fonts/*.ttf           the fonts, each a file of its own and cut down to the characters the
#                         app shows or a typed name needs (the page fetches the splash's two with
#                         the program, the others while the splash shows, and the fallback's
#                         whole only once a character needs it)
#   tenun-content.data    everything else (the catalog, colours, meshes, sprites, settings),
#                         with its list of files in tenun-content.json, fetched while the splash
#                         shows
# Its main is app/main.cpp unless the web backend names its own in the global property
# TENUN_WEB_MAIN (set_property(GLOBAL PROPERTY TENUN_WEB_MAIN file.cpp)).
get_property(web_main GLOBAL PROPERTY TENUN_WEB_MAIN)
if(NOT web_main)
  set(web_main ${PROJECT_SOURCE_DIR}/app/main.cpp)
endif()
add_executable(tenun ${web_main})
target_link_libraries(tenun PRIVATE tenun_app tenun_monkey tenun_scenes tenun_designs_cli tenun_backend_headless)
set_target_properties(tenun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
add_dependencies(tenun tenun_assets)

target_link_options(tenun PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS]"
  -sENVIRONMENT=web
  # The program comes in two parts: what the start runs until the rest of the content is in, and
  # the rest, fetched while the splash shows. The link writes the whole program to
  # tenun.wasm.orig and beside it tenun.wasm instrumented to record which functions a start runs;
  # scripts/web.sh runs that start in a browser and splits tenun.wasm.orig by it.
  -sSPLIT_MODULE=1 -Wno-experimental)
set(splash_folders Splash Templates)
foreach(folder IN LISTS splash_folders)
  target_link_options(tenun PRIVATE "SHELL:--preload-file ${TENUN_ASSET_DIR}/${folder}@/assets/${folder}")
endforeach()
get_property(asset_files GLOBAL PROPERTY TENUN_ASSET_FILES)
set_property(TARGET tenun APPEND PROPERTY LINK_DEPENDS ${asset_files})

# The rest of the packaged content. Left out: the splash's part, the fonts, the icons and the
# app's own pages (the site serves them beside the app, never read by the program), and CMake's
# own files (the asset folder is also CMake's build folder of assets/).
set(content_left_out)
foreach(folder IN LISTS splash_folders ITEMS Fonts Icons Pages CMakeFiles)
  list(APPEND content_left_out "${TENUN_ASSET_DIR}/${folder}")
endforeach()
set(content ${CMAKE_BINARY_DIR}/tenun-content)
add_custom_command(OUTPUT ${content}.data ${content}.json
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${content}.data
    --preload ${TENUN_ASSET_DIR}@/assets --exclude ${content_left_out} *.cmake *.stamp
    --separate-metadata --js-output=${content}.js
  # Only the list of files is kept: the page loads the package itself.
  COMMAND ${CMAKE_COMMAND} -E rename ${content}.js.metadata ${content}.json
  COMMAND ${CMAKE_COMMAND} -E rm ${content}.js
  DEPENDS ${asset_files}
  COMMENT "Packaging the content the splash does not need"
  VERBATIM)
add_custom_target(tenun_web_content ALL DEPENDS ${content}.data ${content}.json)
add_dependencies(tenun_web_content tenun_assets)

# The web backend's JavaScript halves, each given to the linker as a library.
file(GLOB web_js_libraries CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/backends/web/*.js)
foreach(library IN LISTS web_js_libraries)
  target_link_options(tenun PRIVATE "SHELL:--js-library ${library}")
  set_property(TARGET tenun APPEND PROPERTY LINK_DEPENDS ${library})
endforeach()

if(TARGET tenun_backend_web)
  target_link_libraries(tenun PRIVATE tenun_backend_web)
else()
  # Without the web backend the program links with the desktop window left unresolved: it loads
  # and says in the console that it has no window.
  message(WARNING "No web backend in platform/backends/web: tenun.wasm will have no window")
  target_link_options(tenun PRIVATE -sERROR_ON_UNDEFINED_SYMBOLS=0)
endif()

# The fonts the site serves: each face keeps only what the app's texts and a typed name can hold,
# in its own script. Latin faces: Basic Latin, Latin-1, Latin Extended-A (Malay, Indonesian and
# most European names), combining marks, general punctuation, currency signs. Arabic faces: the
# Arabic block and its supplement (Jawi's ڠ چ ڤ ݢ ۏ ڽ) with the joiners and the dotted circle;
# the contextual forms the shaper substitutes are glyphs the subsetter keeps through the
# font's own substitution tables. The fallback keeps more: extended Latin, Greek, Cyrillic,
# arrows, maths, shapes and check marks; the page fetches it only once a character on screen
# needs it (a name typed in Greek or Cyrillic), and FallbackSigns.ttf, a cut of it with only the
# arrows, triangles and marks the app's own screens draw (the editor's undo and redo, a
# dropdown's arrow), comes with the other fonts in its place.
# The fonts' hinting instructions are left out: the glyphs are rasterised with light hinting,
# which FreeType does with its own auto-hinter whatever the font's instructions say (every glyph
# at 8 to 64 pixels renders the same, byte for byte, with them and without).
find_program(TENUN_PYFTSUBSET pyftsubset REQUIRED)
set(latin_characters "U+0020-007E,U+00A0-017F,U+0218-021B,U+02BB-02BC,U+02C6-02DD,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2122,U+FEFF,U+FFFD")
set(arabic_characters "U+0020-00FF,U+0600-06FF,U+0750-077F,U+200B-200F,U+2010-205E,U+25CC")
set(fallback_characters "U+0020-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2713-2718,U+FFFD")
set(signs_characters "U+2190-2199,U+21B6-21B7,U+25B2-25BF,U+2713-2718")
set(site_fonts)
foreach(font Regular=Regular=latin Bold=Bold=latin Arabic=Arabic=arabic ArabicBold=ArabicBold=arabic
    Fallback=Fallback=fallback FallbackSigns=Fallback=signs)
  string(REPLACE "=" ";" fields ${font})
  list(GET fields 0 name)
  list(GET fields 1 source)
  list(GET fields 2 characters)
  set(output ${CMAKE_BINARY_DIR}/fonts/${name}.ttf)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${TENUN_PYFTSUBSET} ${TENUN_ASSET_DIR}/Fonts/${source}.ttf --unicodes=${${characters}_characters}
      --no-hinting --output-file=${output}
    DEPENDS ${TENUN_ASSET_DIR}/Fonts/${source}.ttf
    COMMENT "Cutting the font ${name}.ttf down to the characters the app needs"
    VERBATIM)
  list(APPEND site_fonts ${output})
endforeach()
add_custom_target(tenun_web_fonts ALL DEPENDS ${site_fonts})
add_dependencies(tenun_web_fonts tenun_assets)
