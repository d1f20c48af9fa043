# cmake -DROCKHAUL_SOURCE_DIR=... -DWORK_DIR=... -DCXX=... -P BuildSettingsTest.cmake
# Settings with quotes, backslashes and code in them still build, and the program sees exactly
# the text given; a control mode that is no number is refused when configuring.
set(project ${ROCKHAUL_SOURCE_DIR}/tests/cmake/build-settings)

function(configure dir result)
  file(REMOVE_RECURSE ${WORK_DIR}/${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK_DIR}/${dir}
    -DCMAKE_CXX_COMPILER=${CXX} -DROCKHAUL_SOURCE_DIR=${ROCKHAUL_SOURCE_DIR} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(configure_output "${out}${err}" PARENT_SCOPE)
endfunction()

# (No semicolons: CMake would split the arguments there.)
set(developer [=[https://example.org/" "injected]=])
set(store [=[https://example.org/a\"b\\c\n"\x]=])
configure(hostile rc "-DROCKHAUL_DEVELOPER_URL=${developer}" "-DROCKHAUL_STORE_URL=${store}"
  -DROCKHAUL_INTERSTITIAL_UNIT_ID=unit -DROCKHAUL_VIDEO_GAME_ID=game
  -DROCKHAUL_DEFAULT_CONTROL_MODE=2)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring with quotes in the settings failed:\n${configure_output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/hostile RESULT_VARIABLE rc
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the settings header does not compile:\n${out}${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/hostile/check ${WORK_DIR}/hostile/developer.txt
  ${WORK_DIR}/hostile/store.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program does not see the settings as given: ${err}")
endif()

configure(mode rc -DROCKHAUL_DEVELOPER_URL=a -DROCKHAUL_STORE_URL=b
  -DROCKHAUL_INTERSTITIAL_UNIT_ID=unit -DROCKHAUL_VIDEO_GAME_ID=game
  "-DROCKHAUL_DEFAULT_CONTROL_MODE=2 + 1")
if(rc EQUAL 0 OR NOT configure_output MATCHES "ROCKHAUL_DEFAULT_CONTROL_MODE is 0, 1, 2 or 3")
  message(FATAL_ERROR "a control mode that is no number was taken:\n${configure_output}")
endif()
