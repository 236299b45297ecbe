# Installing, and the packages CPack makes: each lays the files out the way
# its system expects.
#
#   cmake --install   bin/quombel-extract, share/man/man1/quombel-extract.1,
#                     share/doc/quombel-extract/{README.md,report.md,LICENSE}
#   TGZ               the same tree with no folder around it, to unpack
#                     straight under a prefix (tar -C /usr/local -xzf ...)
#   DEB               /usr/bin, the man page gzipped, and /usr/share/doc/quombel-extract
#                     with the documents gzipped, and copyright and changelog.gz
#                     in place of LICENSE
#   ZIP (Windows)     quombel-extract.exe, README.md, report.md and LICENSE.txt
#                     side by side
#
# An archive takes what cmake --install installs; the Debian package is made
# of components instead, so that it can take Debian's documentation files,
# which a plain install leaves out, in place of the plain ones.
include(GNUInstallDirs)

set(QUOMBEL_DEB_MAINTAINER "The quombel-extract developers <quombel-extract@example.org>"
    CACHE STRING "Maintainer field of the Debian package, \"Name <address>\"")

if(WIN32)
  # A zip is unpacked and used where it lands: the program and its notes side
  # by side, the licence with an extension that the system opens.
  install(TARGETS quombel-extract RUNTIME DESTINATION . COMPONENT program)
  install(FILES README.md doc/report.md DESTINATION . COMPONENT readme)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT licence)
else()
  install(TARGETS quombel-extract RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES README.md doc/report.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT readme)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  # The man page names the version; the build fills it in.
  set(QUOMBEL_MAN_PAGE ${CMAKE_BINARY_DIR}/doc/quombel-extract.1)
  configure_file(doc/quombel-extract.1 ${QUOMBEL_MAN_PAGE} @ONLY)
  install(FILES ${QUOMBEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT man)

  # Debian's documentation: the licence as a machine-readable copyright file,
  # a changelog, and the man page and large text files compressed with
  # gzip -9n (no name, no time stamp, so that the package is the same bytes
  # from one build to the next).
  set(deb_dir ${CMAKE_BINARY_DIR}/debian)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(FIND "${licence}" "Permission is hereby granted" start)
  string(SUBSTRING "${licence}" ${start} -1 licence)
  string(STRIP "${licence}" licence)
  string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " QUOMBEL_LICENCE_TEXT " ${licence}")
  configure_file(packaging/debian/copyright.in ${deb_dir}/copyright @ONLY)
  configure_file(packaging/debian/changelog.in ${deb_dir}/changelog @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

  # The package's dependencies are read off the binary by dpkg-shlibdeps
  # (dpkg-dev); without it or gzip, only the archive is made.
  find_program(QUOMBEL_GZIP gzip)
  find_program(QUOMBEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(QUOMBEL_GZIP AND QUOMBEL_DPKG_SHLIBDEPS)
    set(gzipped)
    foreach(source IN ITEMS ${QUOMBEL_MAN_PAGE} ${PROJECT_SOURCE_DIR}/README.md
                            ${PROJECT_SOURCE_DIR}/doc/report.md ${deb_dir}/changelog)
      get_filename_component(name ${source} NAME)
      add_custom_command(OUTPUT ${deb_dir}/${name}.gz
        COMMAND ${QUOMBEL_GZIP} -9n -c ${source} > ${deb_dir}/${name}.gz
        DEPENDS ${source}
        VERBATIM)
      list(APPEND gzipped ${deb_dir}/${name}.gz)
    endforeach()
    add_custom_target(debian-docs ALL DEPENDS ${gzipped})
    install(FILES ${deb_dir}/quombel-extract.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${deb_dir}/copyright ${deb_dir}/changelog.gz ${deb_dir}/README.md.gz
                  ${deb_dir}/report.md.gz
      DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    set(CPACK_COMPONENTS_ALL program debian)
  endif()

  # The man page, as installed, must render without a single warning, on a
  # UTF-8 terminal (where its Japanese is shown) and on any other device alike.
  find_program(QUOMBEL_GROFF groff)
  if(QUOMBEL_BUILD_TESTS AND QUOMBEL_GROFF)
    foreach(device IN ITEMS ps utf8 ascii)
      add_test(NAME ManPage.RendersWithoutWarnings.${device}
        COMMAND ${QUOMBEL_GROFF} -man -ww -z -T${device} ${QUOMBEL_MAN_PAGE})
      set_tests_properties(ManPage.RendersWithoutWarnings.${device} PROPERTIES
        FAIL_REGULAR_EXPRESSION ".")
    endforeach()
  endif()
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(CPACK_COMPONENTS_ALL)
  set(CPACK_GENERATOR TGZ DEB)
else()
  set(CPACK_GENERATOR TGZ)
endif()
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" system)
set(CPACK_PACKAGE_FILE_NAME "quombel-extract-${PROJECT_VERSION}-${system}")
set(CPACK_PACKAGE_VENDOR "The quombel-extract developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "extract program and music files from D88 floppy disk images")
set(CPACK_PACKAGE_DESCRIPTION [=[
quombel-extract reads a D88 floppy disk image (the format PC emulators use)
of the three disks of one title, recognises the master, data and user disks
by their labels, and writes the title's program file PROG and its music
files MUS01 to MUS23, byte for byte, into the working directory.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The Linux archive holds bin/ and share/ at its top, as a prefix does; the
# zip keeps its one folder, which is unpacked and used where it lands.
set(QUOMBEL_CPACK_OPTIONS ${CMAKE_BINARY_DIR}/cpack-options.cmake)
file(CONFIGURE OUTPUT ${QUOMBEL_CPACK_OPTIONS} CONTENT [=[
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
]=])
set(CPACK_PROJECT_CONFIG_FILE ${QUOMBEL_CPACK_OPTIONS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUOMBEL_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
