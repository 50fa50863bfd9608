# The Windows downloads: Noctaris.scr in a zip with a short guide, and an
# installer built by CPack's NSIS generator from our own script template
# (NSIS.template.in beside this file), which does what the stock one cannot:
# a per-user install, the choice of the active screen saver, and undoing it.
install(TARGETS noctaris_scr RUNTIME DESTINATION . COMPONENT saver)
# The guide is for Notepad: UTF-8 with a byte-order mark, CR LF line ends.
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION . COMPONENT guide)

set(CPACK_GENERATOR "ZIP;NSIS")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NOCTARIS_ICON ${PROJECT_SOURCE_DIR}/resources/noctaris.ico)
