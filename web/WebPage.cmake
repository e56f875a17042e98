# The browser build's output: towerhold.js, towerhold.wasm and towerhold.data (the level files, the
# tunables and the font, at the paths the game reads them from), with our own page beside them.
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(towerhold PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency] -lidbfs.js
  # JS functions SDL2's own browser code calls (emscripten's packaged SDL2 would have pulled them in);
  # in a response file, as their names start with "$"
  @${CMAKE_SOURCE_DIR}/web/sdl-library-functions.rsp
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_target_properties(towerhold PROPERTIES SUFFIX ".js")
foreach(page index.html manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
# The manifest's home-screen icons, painted by the desktop build's towerhold-icon (a browser build
# cannot run its own programs).
set(TOWERHOLD_ICON_TOOL "" CACHE FILEPATH "The desktop build's towerhold-icon, which paints the page's icons")
if(NOT EXISTS "${TOWERHOLD_ICON_TOOL}")
  message(FATAL_ERROR "TOWERHOLD_ICON_TOOL: no desktop towerhold-icon at '${TOWERHOLD_ICON_TOOL}'")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
                   COMMAND ${TOWERHOLD_ICON_TOOL} --page ${CMAKE_BINARY_DIR}
                   DEPENDS ${TOWERHOLD_ICON_TOOL}
                   COMMENT "Painting the page's icons")
add_custom_target(towerhold-page-icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)

# The battle-frame benchmark in the browser (make bench-web): the desktop benchmark's own source, with
# web/bench's stand-in for Google Benchmark; not part of the page, so built only when asked for.
add_executable(bench_battle_frame EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/battle_frame.cpp
               ${CMAKE_SOURCE_DIR}/web/bench/support/BenchMain.cpp)
target_include_directories(bench_battle_frame BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/bench ${CMAKE_SOURCE_DIR}/bench)
target_link_libraries(bench_battle_frame PRIVATE th_app)
target_link_options(bench_battle_frame PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  @${CMAKE_SOURCE_DIR}/web/sdl-library-functions.rsp "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set_target_properties(bench_battle_frame PROPERTIES SUFFIX ".js")
configure_file(${CMAKE_SOURCE_DIR}/web/bench/bench.html ${CMAKE_BINARY_DIR}/bench.html COPYONLY)
