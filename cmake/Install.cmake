# Installs the program where Linux desktops look for it, and packages it for Debian.
# The executable finds its shipped files at ../share/ombrel from its own folder, and the window's
# module in OMBREL_MODULE_DIR (set with the sources).
include(GNUInstallDirs)

set(OMBREL_APP_ID org.ombrel.Ombrel)
# What the package names as its home and maintainer comes from whoever builds it: an address we
# do not hold could be taken by someone else, so none is built in.
set(OMBREL_HOMEPAGE "" CACHE STRING "The project's web address for the package data; left out when empty")
set(OMBREL_MAINTAINER "" CACHE STRING
    "\"Name <address>\" of the package's maintainer; empty: DEBFULLNAME and DEBEMAIL, else no one reachable")
if(OMBREL_MAINTAINER STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(OMBREL_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
# Debian wants an address; ".invalid" is reserved (RFC 2606) so it can never reach anyone.
set(OMBREL_PACKAGE_MAINTAINER "${OMBREL_MAINTAINER}")
if(OMBREL_PACKAGE_MAINTAINER STREQUAL "")
  set(OMBREL_PACKAGE_MAINTAINER "The Ombrel developers <nobody@ombrel.invalid>")
endif()
# The web links of the AppStream data, only where there is a web address.
set(OMBREL_METAINFO_LINKS "")
if(NOT OMBREL_HOMEPAGE STREQUAL "")
  set(OMBREL_METAINFO_LINKS "  <url type=\"homepage\">${OMBREL_HOMEPAGE}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window: password and level in the toolbar, the file browser and the info box</caption>
      <image>${OMBREL_HOMEPAGE}/docs/screenshot.png</image>
    </screenshot>
  </screenshots>
")
endif()
set(OMBREL_RELEASE_DATE 2026-12-13)
set(OMBREL_CHANGELOG_DATE "Sun, 13 Dec 2026 00:00:00 +0000")
set(OMBREL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/ombrel)

file(RELATIVE_PATH assets_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${OMBREL_DATA_DIR})
if(NOT assets_from_bin STREQUAL "../share/ombrel")
  message(WARNING "The installed program looks for its files at ../share/ombrel beside the executable, "
                  "but this layout puts them at ${assets_from_bin}.")
endif()

set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/${OMBREL_APP_ID}.metainfo.xml.in ${packaging_out}/${OMBREL_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/changelog ${packaging_out}/changelog @ONLY)

# Debian keeps manual pages and changelogs compressed; -n keeps the archives reproducible.
add_custom_command(OUTPUT ${packaging_out}/ombrel.1.gz ${packaging_out}/changelog.gz
  COMMAND gzip -9nc ${OMBREL_MANUAL} > ${packaging_out}/ombrel.1.gz
  COMMAND gzip -9nc ${packaging_out}/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${OMBREL_MANUAL} ${packaging_out}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(ombrel_install_files ALL DEPENDS ${packaging_out}/ombrel.1.gz ${packaging_out}/changelog.gz)
# The manual is written in src/app: its target has to come first.
add_dependencies(ombrel_install_files ombrel_manual)

install(TARGETS ombrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ombrel_window LIBRARY DESTINATION ${OMBREL_MODULE_DIR})
install(DIRECTORY assets/ DESTINATION ${OMBREL_DATA_DIR} PATTERN .keep EXCLUDE)
install(FILES packaging/${OMBREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${OMBREL_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_out}/${OMBREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/${OMBREL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${OMBREL_APP_ID}.xml)
install(FILES ${packaging_out}/ombrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${OMBREL_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME ombrel)
# Where Debian's zsh and fish look for completions that packages ship.
install(FILES ${OMBREL_ZSH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${OMBREL_FISH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES packaging/copyright ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ombrel)

# scripts/package: a Debian package whose dependencies dpkg-shlibdeps reads off the executable
# and the window's module.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ombrel developers")
set(CPACK_PACKAGE_CONTACT "${OMBREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "protect data files with a password or a key file")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ombrel writes protected copies of data files, keyed by a password or a key\n\
file, and restores them. It has a desktop window with a file browser and a\n\
command line (ombrel protect, ombrel restore) for scripts. The protection\n\
keeps out a casual reader, not a determined attacker.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT OMBREL_HOMEPAGE STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OMBREL_HOMEPAGE})
endif()
set(CPACK_STRIP_FILES ON)
# Only what the install rules above name; the tests and benchmarks are never installed.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package is made from what is built already (scripts/package builds first), so that
# packaging never starts a build of its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
