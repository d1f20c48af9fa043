# Link options that make a program the game's page: our own page (shell.html) around WebGL2,
# the scene files and the font preloaded, saved progress on IDBFS, the entry points the page
# calls. Output: NAME.html, .js, .wasm and .data.
set(ROCKHAUL_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

function(rockhaul_page target)
  set(web ${PROJECT_SOURCE_DIR}/src/web)
  # SDL's sound calls these JS library functions from inline JS, where the linker cannot see
  # them. Written to a file: CMake and Ninja mangle `$` in link flags.
  set(funcs ${CMAKE_CURRENT_BINARY_DIR}/page-library-funcs.json)
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS ${web}/shell.html)
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html
    -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${ROCKHAUL_FONT_FILE}@${ROCKHAUL_FONT_FILE}"
    -sEXPORTED_FUNCTIONS=_main,_rockhaul_unlock_audio,_rockhaul_flush,_rockhaul_where,_rockhaul_css_of,_rockhaul_pose,_rockhaul_pref_int,_rockhaul_play
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString,ccall)
endfunction()
