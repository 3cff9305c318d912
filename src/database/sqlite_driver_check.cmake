# Whether Qt's SQLite driver plugin runs on the very SQLite library the program links. The hot
# reads run sqlite3_* calls on the handle the driver opened, so the two must be one library.
#
#   cmake -DPLUGIN=<driver plugin> -DSQLITE=<the program's SQLite library> [-DOBJDUMP=<objdump>]
#         -P sqlite_driver_check.cmake
#
# Prints nothing when the plugin depends on that library file; otherwise one paragraph (on
# standard error) that says what differs and how to mend it. Run as a script because reading a
# file's dependencies is a script-mode command.

foreach(var PLUGIN SQLITE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "sqlite_driver_check.cmake needs -D${var}=...")
  endif()
endforeach()
if(OBJDUMP)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
endif()

file(REAL_PATH "${SQLITE}" program_sqlite)
file(GET_RUNTIME_DEPENDENCIES
     LIBRARIES "${PLUGIN}"
     RESOLVED_DEPENDENCIES_VAR resolved
     UNRESOLVED_DEPENDENCIES_VAR unresolved
     POST_INCLUDE_REGEXES "(^|/)libsqlite3[^/]*$"
     POST_EXCLUDE_REGEXES ".*")
set(driver_sqlite "")
foreach(dep IN LISTS resolved unresolved)
  if(dep MATCHES "(^|/)libsqlite3[^/]*$")
    if(IS_ABSOLUTE "${dep}")
      file(REAL_PATH "${dep}" dep)
    endif()
    list(APPEND driver_sqlite "${dep}")
  endif()
endforeach()

if(driver_sqlite STREQUAL program_sqlite)
  return()
endif()
if(driver_sqlite)
  list(JOIN driver_sqlite ", " uses)
  set(uses "the SQLite library ${uses}")
else()
  set(uses "a copy of SQLite built into the plugin")
endif()
message(NOTICE
  "Qt's SQLite driver ${PLUGIN} runs on ${uses}, while this program would link "
  "${program_sqlite}. The program runs its fastest reads on the driver's own SQLite handle, and "
  "two SQLite libraries in one process crash on the first such read and can damage a database "
  "file. Build with a Qt whose SQLite driver uses the system's SQLite library (on Debian the "
  "packages qt6-base-dev, libqt6sql6-sqlite and libsqlite3-dev, as tools/setup installs them), "
  "or point SQLite3_LIBRARY and SQLite3_INCLUDE_DIR at the library the driver uses.")
