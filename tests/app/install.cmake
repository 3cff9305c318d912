# cmake -DBUILD=<build folder> -DPREFIX=<temporary prefix> -DCHECK=<kn_install_check>
#       -DNOTICES=<examples/notices.txt> -DBINDIR=bin -DDATADIR=share -P install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

set(data ${PREFIX}/${DATADIR}/krem-nalt)
foreach(f ${PREFIX}/${BINDIR}/krem-nalt
          ${data}/MasterKTL_XAV.mdb ${data}/Krem_NaltAbout.txt ${data}/turnbook.gif
          ${PREFIX}/${DATADIR}/applications/krem-nalt.desktop
          ${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/krem-nalt.svg)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/${DATADIR}/applications/krem-nalt.desktop entry)
foreach(line "Exec=krem-nalt" "Icon=krem-nalt" "Type=Application")
  if(NOT entry MATCHES "\n${line}\n")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# The installed program itself runs (and, without a display, says so).
execute_process(COMMAND env -i ${PREFIX}/${BINDIR}/krem-nalt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "1" OR NOT err MATCHES "needs a graphical desktop session")
  message(FATAL_ERROR "the installed program did not run (${status}):\n${out}${err}")
endif()

# The check runs beside the installed program, on a copy of the example in a work folder.
file(COPY ${CHECK} DESTINATION ${PREFIX}/${BINDIR})
get_filename_component(check_name ${CHECK} NAME)
file(MAKE_DIRECTORY ${PREFIX}/work ${PREFIX}/home)
file(COPY ${NOTICES} DESTINATION ${PREFIX}/work)
get_filename_component(notices_name ${NOTICES} NAME)
execute_process(COMMAND env HOME=${PREFIX}/home XDG_DATA_HOME=${PREFIX}/home/.local/share
                        XDG_DATA_DIRS=${PREFIX}/nowhere QT_QPA_PLATFORM=offscreen
                        ${PREFIX}/${BINDIR}/${check_name} ${PREFIX}/work/${notices_name} ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "loading the example with the installed files failed (${status}):\n${out}${err}")
endif()
