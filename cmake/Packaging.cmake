# Installing the game into a prefix, and its Debian package. Included at the end
# of the top-level CMakeLists.txt, once the targets exist.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/KalkoraLinks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KalkoraMaintainer.cmake)

set(KALKORA_APP_ID org.kalkora.kalkora2)

# The three addresses of the information pages: none by default, so a build
# made without them opens nothing on anyone's behalf.
set(KALKORA_MAIL_CONTACT "" CACHE STRING
    "Mail address of the About page's button (name@host or mailto:name@host); empty hides the button")
set(KALKORA_SITE_BASE "" CACHE STRING
    "http(s) base address of the site presenting the other applications; empty leaves the cards without links")
set(KALKORA_ARTICLES "" CACHE STRING "The 14 article numbers of the cards on that site, card 1 first, as a list")
# AppStream wants web addresses for the screenshots: where data/screenshots/ of this tree is
# published. Empty: the metadata lists no screenshot rather than a host that does not exist.
set(KALKORA_SCREENSHOTS_BASE "" CACHE STRING
    "Web address under which this source tree's files are published (for the screenshots of the metadata); empty: none")
# Who answers for the Debian package. Empty: the mail contact when it is set, else a placeholder.
set(KALKORA_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, as \"Name <name@host.domain>\"; empty: the mail contact when set")

kalkora_links_header("${KALKORA_MAIL_CONTACT}" "${KALKORA_SITE_BASE}" "${KALKORA_ARTICLES}"
                     "${CMAKE_BINARY_DIR}/generated/liens_settings.h")
target_include_directories(kalkora_shell PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(kalkora PRIVATE KALKORA_VERSION="${PROJECT_VERSION}")
# The About page shows it too.
target_compile_definitions(kalkora_shell PRIVATE KALKORA_VERSION="${PROJECT_VERSION}")

# A tree configured before kept the old default, a host that does not exist.
if(KALKORA_SCREENSHOTS_BASE STREQUAL "https://kalkora2.invalid/")
  set_property(CACHE KALKORA_SCREENSHOTS_BASE PROPERTY VALUE "")
endif()
if(NOT KALKORA_SCREENSHOTS_BASE STREQUAL "" AND NOT KALKORA_SCREENSHOTS_BASE MATCHES "^https?://[^ \"<>]+/$")
  message(FATAL_ERROR "KALKORA_SCREENSHOTS_BASE = \"${KALKORA_SCREENSHOTS_BASE}\": "
                      "not an http or https address ending with /")
endif()

target_compile_definitions(kalkora PRIVATE KALKORA_APP_ID="${KALKORA_APP_ID}")
# On X11 the window names its desktop entry itself (Qt sets only WM_CLASS
# there): the layers' libraries bring the X library and KALKORA_HAVE_XCB.

# The icon is drawn once as SVG; the sizes of the icon theme are rendered from it.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin; tools/setup.sh installs it)")
endif()
set(KALKORA_ICON_SVG ${CMAKE_SOURCE_DIR}/data/icons/${KALKORA_APP_ID}.svg)
set(KALKORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_pngs "")
foreach(size IN LISTS KALKORA_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/data/icons/${size}x${size}/${KALKORA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KALKORA_ICON_SVG}
    DEPENDS ${KALKORA_ICON_SVG} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kalkora_icons ALL DEPENDS ${icon_pngs})
# The window shows the game's icon even when it runs from the build tree, where no
# icon theme has it: the sizes a window manager asks for, as pictures, which Qt
# reads without its SVG plugin (which the package does not need otherwise).
set(window_icons "")
foreach(size 16 32 48 64 128)
  list(APPEND window_icons ${CMAKE_BINARY_DIR}/data/icons/${size}x${size}/${KALKORA_APP_ID}.png)
endforeach()
qt_add_resources(kalkora kalkora_icon PREFIX /icons BASE ${CMAKE_BINARY_DIR}/data/icons FILES ${window_icons})

set(metainfo_in ${CMAKE_SOURCE_DIR}/data/${KALKORA_APP_ID}.metainfo.xml.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo_in})
file(READ ${metainfo_in} metainfo)
if(KALKORA_SCREENSHOTS_BASE STREQUAL "")
  string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/data/${KALKORA_APP_ID}.metainfo.xml CONTENT "${metainfo}" @ONLY)

# The maintainer named by the package and its changelog.
kalkora_package_maintainer("${KALKORA_MAINTAINER}" "${KALKORA_MAIL_ADDRESS}" KALKORA_PACKAGE_MAINTAINER)
if(KALKORA_PACKAGE_MAINTAINER STREQUAL KALKORA_PLACEHOLDER_MAINTAINER)
  message(STATUS "Package maintainer: ${KALKORA_PACKAGE_MAINTAINER} "
                 "(a placeholder: set KALKORA_MAINTAINER or KALKORA_MAIL_CONTACT)")
endif()

# The changelog and the manual page, compressed as Debian ships them. The
# changelog's first entry is the version being built.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/changelog.in changelog_head LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT changelog_head MATCHES "^kalkora2 \\(${version_pattern}\\) ")
  message(FATAL_ERROR "data/changelog.in begins with \"${changelog_head}\": "
                      "its first entry must be the one of version ${PROJECT_VERSION}")
endif()
find_program(GZIP gzip REQUIRED)
set(doc_gz "")
foreach(doc changelog kalkora.6)
  configure_file(${CMAKE_SOURCE_DIR}/data/${doc}.in ${CMAKE_BINARY_DIR}/data/doc/${doc} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/doc/${doc}.gz
    COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/data/doc/${doc}
    DEPENDS ${CMAKE_BINARY_DIR}/data/doc/${doc} VERBATIM)
  list(APPEND doc_gz ${CMAKE_BINARY_DIR}/data/doc/${doc}.gz)
endforeach()
add_custom_target(kalkora_docs ALL DEPENDS ${doc_gz})

install(TARGETS kalkora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' names and versions serve nobody in the installed game (Debian's own
# packages drop them too).
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kalkora\" COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/${KALKORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${KALKORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KALKORA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The copyright file points to Debian's copy of the licence.
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright ${CMAKE_BINARY_DIR}/data/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/data/doc/kalkora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kalkora2)

# The Debian package: `make package`. Its library dependencies are read from the
# executable by dpkg-shlibdeps; only what no library shows is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalkora2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalkora 2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiplication tables game for primary-school pupils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen, touch-friendly game in French in which pupils practise the
multiplication tables from 2 to 13: three games for one pupil and three for two
pupils sharing one screen, local accounts with score histories and badges.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALKORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are read at run time, not linked: dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-noto-color-emoji")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

if(KALKORA_TESTS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/packaging ${CMAKE_BINARY_DIR}/tests/packaging)
endif()
