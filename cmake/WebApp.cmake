# The app for the web (the executable app/CMakeLists.txt makes): tenun.js, tenun.wasm and
# tenun.data (the packaged content, mounted at /assets, where the app finds it beside its working
# folder) in the build folder.
set_target_properties(tenun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
add_dependencies(tenun tenun_assets)

target_link_options(tenun PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS]"
  -sENVIRONMENT=web
  "SHELL:--preload-file ${TENUN_ASSET_DIR}@/assets"
  # The asset folder is also CMake's build folder of assets/: its own files stay out.
  "SHELL:--exclude-file *CMakeFiles*" "SHELL:--exclude-file *.cmake" "SHELL:--exclude-file *.stamp"
  # The icons are the page's (build-web/site/icons), never read by the program.
  "SHELL:--exclude-file *Icons*")
get_property(asset_files GLOBAL PROPERTY TENUN_ASSET_FILES)
set_property(TARGET tenun APPEND PROPERTY LINK_DEPENDS ${asset_files})
