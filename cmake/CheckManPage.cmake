# cmake -DCHECKER=groff|mandoc -DPROGRAM=path -DPAGE=page.6 -P CheckManPage.cmake
# Formats the page for a terminal and fails on any warning or error.
if(CHECKER STREQUAL "groff")
  # -ww: every warning; -z: format, but throw the output away.
  set(command ${PROGRAM} -ww -man -Tutf8 -z ${PAGE})
elseif(CHECKER STREQUAL "mandoc")
  set(command ${PROGRAM} -T lint -W warning ${PAGE})
else()
  message(FATAL_ERROR "unknown checker ${CHECKER}")
endif()

execute_process(COMMAND ${command}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "${CHECKER} finds fault with ${PAGE} (status ${status}):\n${output}${errors}")
endif()
message(STATUS "${CHECKER}: ${PAGE} formats without warnings")
