# The Debian package of the Linux hack: the program in XScreenSaver's hack
# folder and its settings file in XScreenSaver's config folder (both put there
# by the program's own install rules), and the scripts that add it to
# XScreenSaver's list of programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME noctaris)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Noctaris is an XScreenSaver display mode: five-rayed stars fall from the top
of the screen, drifting sideways, spinning and changing colour. Its settings
choose how many stars fall and one of three colour schemes.")
# The libraries it links come from dpkg-shlibdeps; XScreenSaver runs it, but
# other screen-saver programs that run XScreenSaver hacks can too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xscreensaver)
set(CPACK_DEBIAN_PACKAGE_ENHANCES xscreensaver)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(READ ${CMAKE_CURRENT_LIST_DIR}/programs-list.sh NOCTARIS_PROGRAMS_LIST)
foreach(script IN ITEMS postinst postrm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CMAKE_CURRENT_BINARY_DIR}/${script} @ONLY)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_BINARY_DIR}/postinst ${CMAKE_CURRENT_BINARY_DIR}/postrm ${CMAKE_CURRENT_LIST_DIR}/triggers)

# Other screen-saver frameworks find XScreenSaver's hacks by these entries.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/noctaris.desktop DESTINATION share/applications/screensavers)

# What Debian asks of every package: the copyright and a compressed changelog.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/noctaris)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
find_program(NOCTARIS_GZIP gzip REQUIRED)
set(_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
execute_process(COMMAND ${NOCTARIS_GZIP} -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog
  OUTPUT_FILE ${_changelog_gz} COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${_changelog_gz} DESTINATION share/doc/noctaris)
