# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Run by CPack once it has installed what a package holds into its staging folder, before it packs it
# (CPACK_PRE_BUILD_SCRIPTS). The NSIS installer would take its files, and the uninstaller the files and folders it
# removes, in the order in which the file system lists a folder, which differs from one kind to another. So they are
# listed here in sorted order instead.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
set(folders ${entries})
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders)

# windows_path(VARIABLE PATH): PATH, which begins with a slash, in the installed folder as NSIS writes it.
function(windows_path variable path)
    string(REGEX REPLACE "/$" "" path "${path}")
    string(REPLACE "/" "\\" path "${path}")
    set(${variable} "$INSTDIR${path}" PARENT_SCOPE)
endfunction()

set(install "")
set(delete "")
# The installer's section starts there.
set(outPath "/")
foreach(file IN LISTS files)
    get_filename_component(folder "/${file}" DIRECTORY)
    if(NOT folder STREQUAL outPath)
        windows_path(installed "${folder}")
        string(APPEND install "  SetOutPath \"${installed}\"\n")
        set(outPath "${folder}")
    endif()
    string(REPLACE "/" "\\" fileInStaging "${file}")
    windows_path(installed "/${file}")
    string(APPEND install "  File \"\${INST_DIR}\\${fileInStaging}\"\n")
    string(APPEND delete "  Delete \"${installed}\"\n")
endforeach()
# What follows (the uninstaller, the shortcuts' working folder) starts from the installation folder itself.
string(APPEND install "  SetOutPath \"$INSTDIR\"\n")

# A folder's own folders are removed before it: in reverse sorted order, each follows its parent.
list(REVERSE folders)
set(removeFolders "")
foreach(folder IN LISTS folders)
    windows_path(installed "/${folder}")
    string(APPEND removeFolders "  RMDir \"${installed}\"\n")
endforeach()

set(CPACK_NSIS_FULL_INSTALL "${install}")
set(CPACK_NSIS_DELETE_FILES "${delete}")
set(CPACK_NSIS_DELETE_DIRECTORIES "${removeFolders}")
