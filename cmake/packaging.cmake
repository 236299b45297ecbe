# Installing, and the packages CPack makes: each lays the files out the way
# its system expects.
#
#   cmake --install   bin/quombel-extract, share/man/man1/quombel-extract.1,
#                     share/man/ja/man1/quombel-extract.1 (in Japanese),
#                     share/doc/quombel-extract/{README.md,README.ja.md,report.md,LICENSE}
#   TGZ               the same tree with no folder around it, to unpack
#                     straight under a prefix (tar -C /usr/local -xzf ...)
#   DEB               /usr/bin, the man pages gzipped, and /usr/share/doc/quombel-extract
#                     with the documents gzipped, and copyright and changelog.gz
#                     in place of LICENSE
#   ZIP (Windows)     quombel-extract.exe, README.txt, README.ja.txt, report.md
#                     and LICENSE.txt side by side
#
# An archive takes what cmake --install installs; the Debian package is made
# of components instead, so that it can take Debian's documentation files,
# which a plain install leaves out, in place of the plain ones.
include(GNUInstallDirs)

set(QUOMBEL_DEB_MAINTAINER "The quombel-extract developers <quombel-extract@example.org>"
    CACHE STRING "Maintainer field of the Debian package, \"Name <address>\"")

# Writes the text file source to output for Windows: @VAR@ filled in, every
# line ended in CR LF, and, where utf8_bom is set, the UTF-8 byte order mark
# first, by which Notepad of every Windows version reads the file as UTF-8
# and not in the system's code page.
function(quombel_windows_text source output utf8_bom)
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  set(bom "")
  if(utf8_bom)
    string(ASCII 239 187 191 bom)
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${bom}${text}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/${source})
endfunction()

# Writes the man page source, in UTF-8, to output in ASCII: @VAR@ filled in
# and every other character as a groff escape (\[u30D5]). groff reads such a
# page as it is on every system, where it takes UTF-8 bytes for Latin-1
# characters and warns unless the page is first run through preconv, as man
# does and groff alone does not. The NAME section alone, its heading and its
# line, stays UTF-8 (and the page says so on its first line), since that is
# what whatis indexes and lexgrog reads as it is; groff reads it through
# preconv, as man runs it.
function(quombel_ascii_man_page source output)
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  string(REGEX MATCH "\n\.SH [^\n]*\n[^\n]*\n" name "${text}")
  string(FIND "${text}" "${name}" at)
  string(LENGTH "${name}" length)
  string(SUBSTRING "${text}" 0 ${at} before)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${text}" ${after} -1 rest)
  quombel_escape_utf8("${before}" ${source} before)
  quombel_escape_utf8("${rest}" ${source} rest)
  file(CONFIGURE OUTPUT ${output}
       CONTENT ".\\\" -*- coding: UTF-8 -*-\n${before}${name}${rest}" @ONLY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/${source})
endfunction()

# Every character of text that is not printable ASCII, as a groff escape,
# into the variable out.
function(quombel_escape_utf8 rest source out)
  set(page "")
  while(TRUE)
    # The next run of bytes that are not printable ASCII, tab or line feed.
    string(REGEX MATCH "[^\t\n -~]+" run "${rest}")
    if(run STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${run}" at)
    string(LENGTH "${run}" length)
    string(SUBSTRING "${rest}" 0 ${at} before)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(APPEND page "${before}")
    # Its characters, decoded from UTF-8 byte by byte.
    string(HEX "${run}" hex)
    math(EXPR last "2 * ${length} - 2")
    set(code 0)
    set(left 0)
    foreach(k RANGE 0 ${last} 2)
      string(SUBSTRING "${hex}" ${k} 2 byte)
      math(EXPR byte "0x${byte}")
      if(byte LESS 128)
        message(FATAL_ERROR "${source}: a control character, which a man page cannot hold")
      elseif(byte LESS 192)
        math(EXPR code "(${code} << 6) | (${byte} & 63)")
        math(EXPR left "${left} - 1")
      elseif(byte LESS 224)
        math(EXPR code "${byte} & 31")
        set(left 1)
      elseif(byte LESS 240)
        math(EXPR code "${byte} & 15")
        set(left 2)
      else()
        math(EXPR code "${byte} & 7")
        set(left 3)
      endif()
      if(left EQUAL 0)
        # groff's name for it: u and at least four upper-case hex digits.
        math(EXPR code "${code}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${code}" 2 -1 code)
        string(TOUPPER "${code}" code)
        string(LENGTH "${code}" digits)
        while(digits LESS 4)
          string(PREPEND code 0)
          math(EXPR digits "${digits} + 1")
        endwhile()
        string(APPEND page "\\[u${code}]")
      endif()
    endforeach()
    if(NOT left EQUAL 0)
      message(FATAL_ERROR "${source}: bytes that are not UTF-8")
    endif()
  endwhile()
  string(APPEND page "${rest}")
  set(${out} "${page}" PARENT_SCOPE)
endfunction()

if(WIN32)
  # A zip is unpacked and used where it lands: the program and its notes side
  # by side, as text files that Notepad opens with a double-click, with CR LF
  # line ends.
  set(windows_dir ${CMAKE_BINARY_DIR}/windows)
  quombel_windows_text(packaging/windows/README.txt ${windows_dir}/README.txt TRUE)
  quombel_windows_text(packaging/windows/README.ja.txt ${windows_dir}/README.ja.txt TRUE)
  quombel_windows_text(LICENSE ${windows_dir}/LICENSE.txt FALSE)
  install(TARGETS quombel-extract RUNTIME DESTINATION . COMPONENT program)
  install(FILES ${windows_dir}/README.txt ${windows_dir}/README.ja.txt doc/report.md
          DESTINATION . COMPONENT readme)
  install(FILES ${windows_dir}/LICENSE.txt DESTINATION . COMPONENT licence)
else()
  install(TARGETS quombel-extract RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES README.md README.ja.md doc/report.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT readme)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  # The man pages name the version; the build fills it in. The Japanese one
  # goes where man looks under a Japanese locale (ja_JP.UTF-8 and the like)
  # and for man -L ja.
  set(QUOMBEL_MAN_PAGE ${CMAKE_BINARY_DIR}/doc/quombel-extract.1)
  configure_file(doc/quombel-extract.1 ${QUOMBEL_MAN_PAGE} @ONLY)
  install(FILES ${QUOMBEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT man)
  set(QUOMBEL_MAN_PAGE_JA ${CMAKE_BINARY_DIR}/doc/ja/quombel-extract.1)
  quombel_ascii_man_page(doc/ja/quombel-extract.1 ${QUOMBEL_MAN_PAGE_JA})
  install(FILES ${QUOMBEL_MAN_PAGE_JA} DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1 COMPONENT man)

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
    # The two man pages have one name: the Japanese one is compressed into a
    # folder of its own.
    file(MAKE_DIRECTORY ${deb_dir}/ja)
    foreach(source IN ITEMS ${QUOMBEL_MAN_PAGE} ${QUOMBEL_MAN_PAGE_JA}
                            ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ja.md
                            ${PROJECT_SOURCE_DIR}/doc/report.md ${deb_dir}/changelog)
      get_filename_component(name ${source} NAME)
      set(gz ${deb_dir}/${name}.gz)
      if(source STREQUAL QUOMBEL_MAN_PAGE_JA)
        set(gz ${deb_dir}/ja/${name}.gz)
      endif()
      add_custom_command(OUTPUT ${gz}
        COMMAND ${QUOMBEL_GZIP} -9n -c ${source} > ${gz}
        DEPENDS ${source}
        VERBATIM)
      list(APPEND gzipped ${gz})
    endforeach()
    add_custom_target(debian-docs ALL DEPENDS ${gzipped})
    install(FILES ${deb_dir}/quombel-extract.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${deb_dir}/ja/quombel-extract.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1 COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${deb_dir}/copyright ${deb_dir}/changelog.gz ${deb_dir}/README.md.gz
                  ${deb_dir}/README.ja.md.gz ${deb_dir}/report.md.gz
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
    # The Japanese page is for a UTF-8 terminal only: other devices have no
    # glyphs for it.
    add_test(NAME ManPage.Japanese.RendersWithoutWarnings.utf8
      COMMAND ${QUOMBEL_GROFF} -k -man -ww -z -Tutf8 ${QUOMBEL_MAN_PAGE_JA})
    set_tests_properties(ManPage.Japanese.RendersWithoutWarnings.utf8 PROPERTIES
      FAIL_REGULAR_EXPRESSION ".")
    add_test(NAME ManPage.BothLanguagesHaveTheSameSectionsAndOptions
      COMMAND sh ${PROJECT_SOURCE_DIR}/tests/man_pages_test.sh ${QUOMBEL_MAN_PAGE}
              ${QUOMBEL_MAN_PAGE_JA})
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
# Opened by their sonames when an option asks for checksums or reads a list
# in XML, so dpkg-shlibdeps cannot see them in the binary.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgcrypt20 (>= 1.10), libxml2 (>= 2.9)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
