# cmake -DPROGRAM=<krem-nalt> -DWORK=<scratch folder> -P without_display.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND env -i ${PROGRAM}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(expected "krem-nalt needs a graphical desktop session, and no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "without a display: exit status ${status}, expected 1\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT "${out}${err}" STREQUAL expected)
  message(FATAL_ERROR "without a display: expected one line\n${expected}got\n${out}${err}")
endif()

# A Wayland-only session without Qt's Wayland support says so in one line, where Qt alone
# would abort. (Checked only where that support is not installed.)
file(GLOB wayland_plugins ${QT_PLUGINS}/platforms/*wayland*)
if(NOT wayland_plugins)
  execute_process(COMMAND env -i WAYLAND_DISPLAY=wayland-kn-test ${PROGRAM}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status STREQUAL "1" OR NOT "${out}${err}" MATCHES "^krem-nalt cannot show its window: .*qt6-wayland.*\n$")
    message(FATAL_ERROR "Wayland only, without Qt's Wayland support: exit status ${status}, expected 1 and one line\n${out}${err}")
  endif()
endif()

# An explicit platform is respected: the program starts (and runs until it is stopped here).
# HOME is the scratch folder, so the start line of the log goes there.
execute_process(COMMAND env -i HOME=${WORK} QT_QPA_PLATFORM=offscreen ${PROGRAM}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 8)
if(NOT status MATCHES "timeout")
  message(FATAL_ERROR "with QT_QPA_PLATFORM=offscreen: ended with ${status}, expected it to run\n${out}${err}")
endif()
file(GLOB_RECURSE logs ${WORK}/*.log)
if(NOT logs)
  message(FATAL_ERROR "with QT_QPA_PLATFORM=offscreen: no log line was written under ${WORK}")
endif()
