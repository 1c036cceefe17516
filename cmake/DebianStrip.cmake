# SPDX-License-Identifier: GPL-3.0-or-later
# Runs in CPack's staging folder before the package is made: strips the program the way dh_strip
# does, without the sections that are of no use in a package.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
