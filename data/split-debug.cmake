# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before packing, as Debian's dh_strip does its work:
# each program's debug information, its sections compressed, goes to a file named by the
# program's build id under CPACK_VORLANE_DEBUG_ROOT, for the debug-symbol package; the
# program is stripped of it, of its symbols and of the compiler's .comment and .note
# sections, and names that file in its .gnu_debuglink.
file(REMOVE_RECURSE ${CPACK_VORLANE_DEBUG_ROOT})
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CPACK_VORLANE_READELF} --notes ${program}
                  OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${program} has no build id")
  endif()
  set(folder ${CPACK_VORLANE_DEBUG_ROOT}/usr/lib/debug/.build-id/${CMAKE_MATCH_1})
  set(debug ${folder}/${CMAKE_MATCH_2}.debug)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${CPACK_VORLANE_OBJCOPY} --only-keep-debug --compress-debug-sections
                          ${program} ${debug} COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${debug} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND ${CPACK_VORLANE_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CPACK_VORLANE_OBJCOPY} --add-gnu-debuglink=${debug} ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
