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
