# The Debian package (cpack -G DEB, scripts/package.sh): the installed files
# of the main build plus the manual page, the changelog and the copyright
# file that Debian asks of every package.

set(package_docs ${generated}/packaging)
configure_file(packaging/wattimo.1.in ${package_docs}/wattimo.1 @ONLY)
configure_file(packaging/changelog ${package_docs}/changelog COPYONLY)

# The changelog names the version it describes; a new version number without
# its changelog entry would give a package that contradicts itself.
file(STRINGS packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^wattimo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}")
endif()

# gzip -n leaves out the name and time of the file, so that the same sources
# give the same package.
find_program(WATTIMO_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(doc wattimo.1 changelog)
  add_custom_command(OUTPUT ${package_docs}/${doc}.gz
    COMMAND ${WATTIMO_GZIP} -9 -n -k -f ${doc}
    WORKING_DIRECTORY ${package_docs}
    DEPENDS ${package_docs}/${doc}
    COMMENT "Compressing ${doc}" VERBATIM)
  list(APPEND compressed_docs ${package_docs}/${doc}.gz)
endforeach()
add_custom_target(wattimo_package_docs ALL DEPENDS ${compressed_docs})

install(FILES ${package_docs}/wattimo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_docs}/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wattimo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wattimo)
set(CPACK_PACKAGE_VENDOR ${WATTIMO_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${WATTIMO_COMPANY} <${WATTIMO_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household electricity consumption and cost, month by month")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WATTIMO_WEB_PAGE})
# The libraries come from the binary itself; the fonts that stand in for
# "Times New Roman" and "Arial", and Qt's German texts for its own dialogs,
# are loaded by name at run time, which no tool can see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# A Wayland desktop runs the program natively with it, X11 without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
