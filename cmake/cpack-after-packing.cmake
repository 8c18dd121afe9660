# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Run by CPack once it has packed (CPACK_POST_BUILD_SCRIPTS), on the package it made. The ZIP takes its members in the
# order in which the file system lists a folder, and the Debian package's Installed-Size adds up what the file system
# says each folder takes, which differs from one kind of file system to another. Both are made again here from what
# CPack made: in sorted order, and counted as dpkg-gencontrol counts.

if(CPACK_GENERATOR STREQUAL "ZIP")
    # The files in sorted order. Where SOURCE_DATE_EPOCH is set, every time of a member is that one, as in CPack's
    # own packing; a ZIP's times are local ones, so the packages are packed in UTC (scripts/package.sh).
    get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${top}" "${CPACK_TEMPORARY_DIRECTORY}/*")
    list(SORT members)
    list(JOIN members "\n" listed)
    file(WRITE "${top}/members.txt" "${listed}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${CPACK_PACKAGE_FILES}" --format=zip --files-from=members.txt
                    WORKING_DIRECTORY "${top}" COMMAND_ERROR_IS_FATAL ANY)
elseif(CPACK_GENERATOR STREQUAL "DEB")
    set(tree "${CPACK_TOPLEVEL_DIRECTORY}/repacked")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${CPACK_PACKAGE_FILES}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    # In KiB, as dpkg-gencontrol counts: a file or a link by its size, rounded up, any other entry (the folders, the
    # package's top folder among them) as 1.
    set(installedSize 1)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^${tree}/DEBIAN(/|$)")
            continue()
        endif()
        if(IS_SYMLINK "${entry}")
            file(READ_SYMLINK "${entry}" target)
            string(LENGTH "${target}" bytes)
        elseif(IS_DIRECTORY "${entry}")
            math(EXPR installedSize "${installedSize} + 1")
            continue()
        else()
            file(SIZE "${entry}" bytes)
        endif()
        math(EXPR installedSize "${installedSize} + (${bytes} + 1023) / 1024")
    endforeach()
    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${installedSize}\n" control "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")

    # dpkg-deb packs the members in sorted order, owned by root, their times clamped to SOURCE_DATE_EPOCH.
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${CPACK_PACKAGE_FILES}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
