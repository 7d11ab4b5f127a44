# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before packing: strip leaves the compiler's .comment
# and .note sections in, which Debian's own strip step removes.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_VORLANE_OBJCOPY} --remove-section=.comment
                          --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
