# Builds the .deb, checks what it depends on and holds, unpacks it into a root of its own outside
# the build tree and plays a scenario with the unpacked program, started from an unrelated
# directory; then takes its files away and expects the program to say where they should be.
# -DBUILD_DIR=... -DSCENARIO=... -DWORK_DIR=...
foreach(tool dpkg-deb dpkg-shlibdeps)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIP: ${tool} is missing (dpkg, dpkg-dev)")
    return()
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: exit ${rc}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${CMAKE_CPACK_COMMAND} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB debs ${WORK_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found ${count}: ${debs}")
endif()

run(dpkg-deb --field ${debs} Depends)
foreach(dependency libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbullet libsqlite3-0 libopengl0 libgl1 libstdc++6
    fonts-dejavu-core)
  string(FIND ", ${out}" ", ${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${out}")
  endif()
endforeach()

run(dpkg-deb --contents ${debs})
set(app org.example.Rockhaul)
foreach(file usr/bin/rockhaul usr/share/rockhaul/scenes/Menu.json
    usr/share/rockhaul/prefabs/Level1.json usr/share/applications/${app}.desktop
    usr/share/metainfo/${app}.metainfo.xml usr/share/icons/hicolor/scalable/apps/${app}.svg
    usr/share/icons/hicolor/48x48/apps/${app}.png usr/share/icons/hicolor/64x64/apps/${app}.png
    usr/share/icons/hicolor/128x128/apps/${app}.png
    usr/share/icons/hicolor/256x256/apps/${app}.png)
  string(FIND "${out}" " ./${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}:\n${out}")
  endif()
endforeach()

# Outside the build tree, where the program could fall back to the source tree's files.
# The build's own name keeps two builds' runs apart even in the same second.
string(RANDOM LENGTH 10 tag)
string(MD5 build ${BUILD_DIR})
string(SUBSTRING ${build} 0 8 build)
set(root /tmp/rockhaul-deb-${build}-${tag})
file(MAKE_DIRECTORY ${root}/elsewhere)
run(dpkg-deb -x ${debs} ${root}/root)
execute_process(COMMAND ${root}/root/usr/bin/rockhaul --headless --script ${SCENARIO}
  WORKING_DIRECTORY ${root}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT trace MATCHES "scene Menu")
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "the installed game did not reach the menu: exit ${rc}\n${trace}\n${err}")
endif()

file(RENAME ${root}/root/usr/share/rockhaul ${root}/root/usr/share/gone)
execute_process(COMMAND ${root}/root/usr/bin/rockhaul --headless --script ${SCENARIO}
  WORKING_DIRECTORY ${root}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err)
file(REMOVE_RECURSE ${root})
if(NOT rc EQUAL 1 OR NOT err MATCHES "files are missing: no scenes in ${root}/root/usr/share/rockhaul")
  message(FATAL_ERROR "without its files the game should say where they belong: exit ${rc}\n${err}")
endif()
message("the package installs and runs: ${debs}")
