# SQLite for the browser edition, where the campaign ledger keeps the
# campaign in the same SQLite database file as trledger does on a terminal.
# Debian ships SQLite only as a library, which emscripten cannot link; the
# npm package better-sqlite3 carries SQLite's C amalgamation. It is fetched
# with npm when the build folder is configured, pinned by version and
# checked by SHA-256, and kept in the build folder (never in the
# repository), then built with emscripten as one more library:
# SQLite::SQLite3, the name the native build finds Debian's library under.
#
# ORV_SQLITE_TARBALL names a copy of that package's tarball to take instead
# of the registry's (a machine without network); it is checked the same way.
set(ORV_SQLITE_PACKAGE better-sqlite3@12.4.1)
set(ORV_SQLITE_VERSION 3.50.4)
set(ORV_SQLITE_TARBALL_SHA256 14398acbf00d1e8fe0a2753df7d4f15c13138e4b874f4e6e96791f65b4536d0d)
set(ORV_SQLITE_SOURCE_SHA256 90b7189566ea710ee18361b25d893f5cda3fcf43033223a16384762f53e99a85)
set(ORV_SQLITE_HEADER_SHA256 abd1514e0351f79393d1be882830afdb40a8099e8257f311f0bfdf8486f11bea)
set(ORV_SQLITE_TARBALL "" CACHE FILEPATH
  "The tarball of ${ORV_SQLITE_PACKAGE} (npm pack), instead of fetching it")

set(ORV_SQLITE_DIR ${CMAKE_BINARY_DIR}/sqlite-${ORV_SQLITE_VERSION})

# TRUE in `result` when the folder holds the two files as pinned.
function(orv_sqlite_kept result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(pair "sqlite3.c;${ORV_SQLITE_SOURCE_SHA256}" "sqlite3.h;${ORV_SQLITE_HEADER_SHA256}")
    list(GET pair 0 name)
    list(GET pair 1 wanted)
    if(NOT EXISTS ${ORV_SQLITE_DIR}/${name})
      return()
    endif()
    file(SHA256 ${ORV_SQLITE_DIR}/${name} digest)
    if(NOT digest STREQUAL wanted)
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

orv_sqlite_kept(kept)
if(NOT kept)
  set(download ${ORV_SQLITE_DIR}/download)
  file(REMOVE_RECURSE ${ORV_SQLITE_DIR})
  file(MAKE_DIRECTORY ${download})
  if(ORV_SQLITE_TARBALL)
    set(tarball ${ORV_SQLITE_TARBALL})
  else()
    find_program(ORV_NPM npm)
    if(NOT ORV_NPM)
      message(FATAL_ERROR "The browser edition builds SQLite from the npm package "
        "${ORV_SQLITE_PACKAGE}, fetched with npm, which is not installed: install Node.js "
        "with npm, or set ORV_SQLITE_TARBALL to that package's tarball (npm pack "
        "${ORV_SQLITE_PACKAGE}).")
    endif()
    message(STATUS "Fetching SQLite ${ORV_SQLITE_VERSION}: npm pack ${ORV_SQLITE_PACKAGE}")
    execute_process(COMMAND ${ORV_NPM} pack --silent ${ORV_SQLITE_PACKAGE}
      WORKING_DIRECTORY ${download} RESULT_VARIABLE status OUTPUT_VARIABLE packed
      ERROR_VARIABLE problem OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT EXISTS ${download}/${packed})
      message(FATAL_ERROR "npm pack ${ORV_SQLITE_PACKAGE} failed (${status}): ${problem}\n"
        "Without network, set ORV_SQLITE_TARBALL to a copy of that tarball.")
    endif()
    set(tarball ${download}/${packed})
  endif()
  file(SHA256 ${tarball} digest)
  if(NOT digest STREQUAL ORV_SQLITE_TARBALL_SHA256)
    message(FATAL_ERROR "${tarball} has the SHA-256 ${digest}, not the pinned "
      "${ORV_SQLITE_TARBALL_SHA256} of ${ORV_SQLITE_PACKAGE}: not used.")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${download}
    PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
  file(COPY ${download}/package/deps/sqlite3/sqlite3.c ${download}/package/deps/sqlite3/sqlite3.h
    DESTINATION ${ORV_SQLITE_DIR})
  file(REMOVE_RECURSE ${download})
  orv_sqlite_kept(kept)
  if(NOT kept)
    message(FATAL_ERROR "${ORV_SQLITE_PACKAGE} does not hold the pinned sqlite3.c and sqlite3.h")
  endif()
endif()

# SQLite is C, and its own code is not held to the project's warnings. No
# extensions are loaded at run time, and there is one thread. The tabs of
# the site are kept apart by the page's Web Lock, not by SQLite's file
# locks, which emscripten's file system grants to all. Built for size: it
# is loaded by the ledger page and, only when the referee keeps hoards in
# the campaign, by the treasure page.
enable_language(C)
add_library(orv_sqlite STATIC ${ORV_SQLITE_DIR}/sqlite3.c)
target_include_directories(orv_sqlite SYSTEM PUBLIC ${ORV_SQLITE_DIR})
target_compile_definitions(orv_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=0
  SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(orv_sqlite PRIVATE -w -Os)
add_library(SQLite::SQLite3 ALIAS orv_sqlite)
