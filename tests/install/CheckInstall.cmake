# Installs the build into PREFIX (emptied first) and checks what is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()

set(faults "")
macro(fault text)
  string(APPEND faults "  ${text}\n")
endmacro()

foreach(program treasure trmake)
  set(path ${PREFIX}/${BIN_DIR}/${program})
  if(NOT EXISTS ${path} OR IS_DIRECTORY ${path})
    fault("no program ${BIN_DIR}/${program}")
    continue()
  endif()
  file(READ ${path} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    fault("${BIN_DIR}/${program} is no executable")
  endif()
  # Started without a terminal, an installed program says so and ends with
  # status 1: it runs, and finds nothing missing at load time.
  execute_process(COMMAND ${path} INPUT_FILE /dev/null
    RESULT_VARIABLE runStatus OUTPUT_VARIABLE runOut ERROR_VARIABLE runErr TIMEOUT 10)
  if(NOT runStatus EQUAL 1 OR NOT runErr MATCHES "terminal")
    fault("${BIN_DIR}/${program} without a terminal: status ${runStatus}, \"${runErr}\"")
  endif()
endforeach()

# trledger needs no terminal: it says its version.
set(ledger ${PREFIX}/${BIN_DIR}/trledger)
if(NOT EXISTS ${ledger} OR IS_DIRECTORY ${ledger})
  fault("no program ${BIN_DIR}/trledger")
else()
  execute_process(COMMAND ${ledger} --version INPUT_FILE /dev/null
    RESULT_VARIABLE runStatus OUTPUT_VARIABLE runOut ERROR_VARIABLE runErr TIMEOUT 10)
  if(NOT runStatus EQUAL 0 OR NOT runOut MATCHES "^trledger [0-9]")
    fault("${BIN_DIR}/trledger --version: status ${runStatus}, \"${runOut}${runErr}\"")
  endif()
endif()

foreach(page man6/treasure.6 man6/trmake.6 man1/trledger.1)
  if(NOT EXISTS ${PREFIX}/${MAN_DIR}/${page})
    fault("no manual page ${MAN_DIR}/${page}")
  endif()
endforeach()

# Every shipped treasure type, byte for byte (CR LF line ends included),
# and nothing else in the folder.
file(GLOB shipped RELATIVE ${DATA_SOURCE} ${DATA_SOURCE}/tr?.txt)
file(GLOB installed RELATIVE ${PREFIX}/${DATA_DIR} ${PREFIX}/${DATA_DIR}/*)
list(SORT shipped)
list(SORT installed)
list(LENGTH shipped shippedCount)
if(NOT shippedCount EQUAL 22)
  fault("data/ holds ${shippedCount} treasure types, not the 22 of A to V")
endif()
if(NOT shipped STREQUAL installed)
  fault("${DATA_DIR} holds \"${installed}\", not \"${shipped}\"")
endif()
foreach(name ${shipped})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${DATA_SOURCE}/${name} ${PREFIX}/${DATA_DIR}/${name} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    fault("${DATA_DIR}/${name} differs from data/${name}")
  endif()
endforeach()

# Started in an empty folder, the installed treasure rolls every letter
# from the installed files (found here through XDG_DATA_DIRS, since the
# prefix is not the one compiled in).
set(emptyFolder ${PREFIX}/empty-folder)
file(MAKE_DIRECTORY ${emptyFolder})
foreach(name ${shipped})
  string(SUBSTRING ${name} 2 1 letter)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${PREFIX}/share
    ${PREFIX}/${BIN_DIR}/treasure --roll ${letter} --json
    WORKING_DIRECTORY ${emptyFolder} INPUT_FILE /dev/null
    RESULT_VARIABLE rollStatus OUTPUT_VARIABLE rollOut ERROR_VARIABLE rollErr TIMEOUT 10)
  if(NOT rollStatus EQUAL 0 OR NOT rollOut MATCHES "\"file_missing\":false")
    fault("installed treasure in an empty folder, letter ${letter}: status ${rollStatus}, ${rollOut}${rollErr}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/${BIN_DIR}/treasure compiledIn REGEX "${INSTALLED_DATA_DIR}")
if(compiledIn STREQUAL "")
  fault("treasure has not compiled in ${INSTALLED_DATA_DIR}")
endif()

# Installed for the prefix it was configured with (under DESTDIR, as a
# package build does), the treasure types are in the folder that treasure
# has compiled in and searches once the current directory lacks a file.
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR} ${CMAKE_COMMAND} --install ${BUILD_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install with DESTDIR failed:\n${log}")
endif()
file(GLOB staged RELATIVE ${DESTDIR}${INSTALLED_DATA_DIR} ${DESTDIR}${INSTALLED_DATA_DIR}/tr?.txt)
list(SORT staged)
if(NOT staged STREQUAL shipped)
  fault("installed for its own prefix, ${INSTALLED_DATA_DIR} holds \"${staged}\", not \"${shipped}\"")
endif()
file(REMOVE_RECURSE ${DESTDIR})

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "The install into ${PREFIX} is wrong:\n${faults}")
endif()
message(STATUS "Installed into ${PREFIX}: ${BIN_DIR}/treasure, ${BIN_DIR}/trmake, "
               "${BIN_DIR}/trledger, ${MAN_DIR}/man6/treasure.6, ${MAN_DIR}/man6/trmake.6, "
               "${MAN_DIR}/man1/trledger.1, ${DATA_DIR}/ (${shippedCount} files); "
               "for its own prefix, the treasure types in ${INSTALLED_DATA_DIR}")
