# The build-time settings, written into one generated header.

# c_string_literal(OUT VALUE): VALUE as a C++ string literal, quotes included, so that a setting
# given with -D can hold any text without breaking or extending the generated code.
function(c_string_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Writes TEMPLATE to OUTPUT with the ROCKHAUL_* settings in place.
function(rockhaul_write_build_settings template output)
  foreach(setting INTERSTITIAL_UNIT_ID VIDEO_GAME_ID DEVELOPER_URL STORE_URL)
    c_string_literal(ROCKHAUL_${setting}_LITERAL "${ROCKHAUL_${setting}}")
  endforeach()
  if(NOT ROCKHAUL_DEFAULT_CONTROL_MODE MATCHES "^[0-3]$")
    message(FATAL_ERROR
      "ROCKHAUL_DEFAULT_CONTROL_MODE is 0, 1, 2 or 3, not '${ROCKHAUL_DEFAULT_CONTROL_MODE}'")
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()
