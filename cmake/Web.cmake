# The WebAssembly builds (presets web and web-node, made by scripts/web). SDL2, SDL2_mixer,
# Bullet and SQLite come from the prefix in CMAKE_FIND_ROOT_PATH through pkg-config; GLM and
# CLI11 are Debian's headers, linked into that prefix's include folder.
option(ROCKHAUL_WEB_NODE "The headless program for node, on the real file system" OFF)
list(GET CMAKE_FIND_ROOT_PATH 0 ROCKHAUL_WEB_PREFIX)

# The loaders throw and catch. Clang 14 warns that its own coroutine library is on the way out.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

foreach(target glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${ROCKHAUL_WEB_PREFIX}/include)
endforeach()
