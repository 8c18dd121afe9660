# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# The Windows installer keeps no file times of its own, which would be the clone's checkout times; CPack takes every
# other time stamp of the packages from SOURCE_DATE_EPOCH.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")
# What CPack would take in the order the file system lists it, or count as the file system counts a folder's size, is
# sorted and counted here, so that the packages come out the same on any kind of file system.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-before-packing.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-after-packing.cmake)

# What of others the packages hold, written by scripts/third-party.py into third-party.json with the version, for
# each package's bill of materials (scripts/sbom/sbom.py). The Windows packages carry libraries of others, which
# install-windows.cmake adds; the Debian package depends on the distribution's instead.
find_program(PYTHON3 python3 REQUIRED)
set(MIRTAVO_THIRD_PARTY ${CMAKE_BINARY_DIR}/third-party.json)
set(MIRTAVO_THIRD_PARTY_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/third-party.py)
# Data of others in the tree: Unicode's tables, compiled into both programs, and the word list, installed beside them
# as MIRTAVO_WORDLIST_PLACE says.
set(MIRTAVO_THIRD_PARTY_ARGUMENTS --version ${PROJECT_VERSION} --json ${MIRTAVO_THIRD_PARTY}
    --source-dir ${CMAKE_SOURCE_DIR} --built-in ${CMAKE_SOURCE_DIR}/generator/unicodeproperties.h)
set(MIRTAVO_THIRD_PARTY_INPUTS ${MIRTAVO_THIRD_PARTY_SCRIPT} ${CMAKE_SOURCE_DIR}/generator/unicodeproperties.h
    ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt.license)
set(MIRTAVO_WORDLIST ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt)

# Windows has a layout and packages of its own.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/install-windows.cmake)
    return()
endif()

# What a user installs: the window program and mirtavo-cli, their special-character file, the command line's word
# list, the desktop entry, the icon, the AppStream metadata, the manual pages and the command line's completions for
# bash, zsh and fish, laid out as the freedesktop.org specifications and the shells expect them under the prefix.
set(MIRTAVO_APP_ID org.example.mirtavo.Mirtavo)
set(MIRTAVO_DATADIR ${CMAKE_INSTALL_DATADIR}/mirtavo)
set(MIRTAVO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/mirtavo)

install(TARGETS mirtavo mirtavo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's version notes, as the distribution's own packages do.
foreach(program mirtavo mirtavo-cli)
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()
# The programs need no library of their own beside them.
set_target_properties(mirtavo mirtavo-cli PROPERTIES INSTALL_RPATH "")
# Both programs find it from bin/ through ../share/mirtavo, so the installed tree runs from any directory; so does
# mirtavo-cli its word list, whose licence asks for its attribution beside it.
install(FILES ${CMAKE_SOURCE_DIR}/resources/SpecChar.txt ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt
              ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt.license
        DESTINATION ${MIRTAVO_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/${MIRTAVO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/${MIRTAVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon carries the application's id, the name the desktop entry and the window look it up by.
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/mirtavo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${MIRTAVO_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/mirtavo-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${MIRTAVO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/copyright DESTINATION ${MIRTAVO_DOCDIR})
# The package's paths, under /usr, are what its bill of materials names.
add_custom_command(OUTPUT ${MIRTAVO_THIRD_PARTY}
                   COMMAND ${PYTHON3} ${MIRTAVO_THIRD_PARTY_SCRIPT} ${MIRTAVO_THIRD_PARTY_ARGUMENTS}
                           --data /usr/${MIRTAVO_DATADIR}/wordlist_en_eff.txt=${MIRTAVO_WORDLIST}
                   DEPENDS ${MIRTAVO_THIRD_PARTY_INPUTS} VERBATIM)
add_custom_target(third-party ALL DEPENDS ${MIRTAVO_THIRD_PARTY})

# The manual pages and the package's changelog, compressed as the distribution keeps them. gzip -n leaves the name
# and time out of the header, so the bytes depend on the text alone.
find_program(GZIP gzip REQUIRED)
function(mirtavo_gzip source output)
    execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
# The About window's form of the version, which the manual page explains: the revision follows the minor version.
set(MIRTAVO_ABOUT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH})
foreach(page mirtavo mirtavo-cli)
    configure_file(${CMAKE_SOURCE_DIR}/resources/${page}.1.in ${CMAKE_BINARY_DIR}/${page}.1 @ONLY)
    mirtavo_gzip(${CMAKE_BINARY_DIR}/${page}.1 ${CMAKE_BINARY_DIR}/${page}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# bash-completion loads a command's completion on first use from the file of its name, and fish from its
# vendor_completions.d, under any prefix in XDG_DATA_DIRS.
install(FILES ${CMAKE_SOURCE_DIR}/resources/mirtavo-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mirtavo-cli)
install(FILES ${CMAKE_SOURCE_DIR}/resources/mirtavo-cli.fish-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d RENAME mirtavo-cli.fish)
# zsh looks in vendor-completions for the distribution's packages, and in site-functions for anything installed under
# another prefix (/usr/local, say): which one is known only when the prefix is.
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(zsh_folder vendor-completions)
    else()
        set(zsh_folder site-functions)
    endif()
    file(INSTALL \"${CMAKE_SOURCE_DIR}/resources/mirtavo-cli.zsh-completion\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${zsh_folder}\" RENAME _mirtavo-cli)")
mirtavo_gzip(${CMAKE_SOURCE_DIR}/resources/changelog.Debian ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${MIRTAVO_DOCDIR})
# What lintian reports that does not apply to a package made outside the distribution, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/resources/mirtavo.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mirtavo)

# cpack -G DEB: a Debian package whose library dependencies dpkg-shlibdeps computes from the binary.
set(CPACK_PACKAGE_NAME mirtavo)
set(CPACK_PACKAGE_VENDOR "The Mirtavo authors")
set(CPACK_PACKAGE_CONTACT "The Mirtavo authors <mirtavo@mirtavo.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator with a Czech and English interface")
# Each line of the long description becomes a line of the control file, which holds 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Mirtavo draws random passwords of a chosen length from lowercase and\n"
    "uppercase letters, digits and special characters, or pronounceable ones\n"
    "from consonants and vowels, using the operating system's random number\n"
    "generator. It can keep the clipboard filled with each new password,\n"
    "marked so that clipboard managers do not record it. mirtavo-cli draws\n"
    "the same passwords for scripts and prints the exact entropy of its\n"
    "settings.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mirtavo.example.org")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirtavo)
if(NOT CPACK_GENERATOR)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships its binaries stripped; the debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
# The windows are laid out for Segoe UI; Liberation Sans stands in for it, with Arial's metrics, and the window
# condenses a caption it makes too wide.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt runs natively in a Wayland session only with its Wayland plugin; without it Qt falls back to XWayland, where the
# program works as on X11. Recommended, so that apt installs it by default and a minimal system may leave it out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
