# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Windows: the executable's resources, the folder a user installs (the program with everything it loads beside it)
# and the two packages that carry it, an NSIS installer and a portable ZIP.

# The icon that Explorer, the taskbar and the Start-menu shortcut show, and the version information of each file.
enable_language(RC)
set(MIRTAVO_ICO ${CMAKE_SOURCE_DIR}/resources/icons/mirtavo.ico)
foreach(program mirtavo mirtavo-cli)
    set(MIRTAVO_RC_PROGRAM ${program})
    if(program STREQUAL mirtavo)
        set(MIRTAVO_RC_DESCRIPTION "Mirtavo password generator")
    else()
        set(MIRTAVO_RC_DESCRIPTION "Mirtavo password generator for scripts")
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/resources/mirtavo.rc.in ${CMAKE_BINARY_DIR}/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/${program}.rc)
endforeach()

# The DLLs the program loads that Windows does not have: Qt (linked dynamically, as the LGPL asks), libsodium and
# the MinGW runtime of the compiler that built them all.
find_file(MIRTAVO_SODIUM_DLL NAMES libsodium-23.dll libsodium.dll HINTS ${sodium_PREFIX}/bin NO_CACHE REQUIRED)
set(MIRTAVO_RUNTIME_DLLS ${MIRTAVO_SODIUM_DLL})
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND MIRTAVO_RUNTIME_DLLS ${path})
endforeach()
# The folders of all of them, where programs of the build tree find them when they run under Wine.
set(MIRTAVO_WINDOWS_PATH $<TARGET_FILE_DIR:Qt6::Core>)
foreach(dll ${MIRTAVO_RUNTIME_DLLS})
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND MIRTAVO_WINDOWS_PATH ${folder})
endforeach()
list(REMOVE_DUPLICATES MIRTAVO_WINDOWS_PATH)

# One folder: Windows finds a program's DLLs beside it, Qt its plugins in the folders beside it, both programs
# their SpecChar.txt beside themselves, and mirtavo-cli its word list, with the list's attribution. mirtavo-cli is a
# console program: started from a console, it writes to it.
install(TARGETS mirtavo mirtavo-cli RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/resources/SpecChar.txt ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt
              ${CMAKE_SOURCE_DIR}/resources/wordlist_en_eff.txt.license DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The DLLs ship without their symbols (the compiler's runtime alone carries 20 MB of them): stripped copies are
# made in the build tree, and those are installed.
set(deployed)
set(deployed_from)
function(mirtavo_deploy source folder name)
    set(output ${CMAKE_BINARY_DIR}/deploy/${folder}/${name})
    add_custom_command(OUTPUT ${output} DEPENDS ${source}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/deploy/${folder}
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${output} ${source} VERBATIM)
    install(FILES ${output} DESTINATION ${folder})
    set(deployed ${deployed} ${output} PARENT_SCOPE)
    cmake_path(SET place NORMALIZE ${folder}/${name})
    set(deployed_from ${deployed_from} ${place}=${source} PARENT_SCOPE)
endfunction()
mirtavo_deploy($<TARGET_FILE:Qt6::Core> . Qt6Core.dll)
mirtavo_deploy($<TARGET_FILE:Qt6::Gui> . Qt6Gui.dll)
mirtavo_deploy($<TARGET_FILE:Qt6::Widgets> . Qt6Widgets.dll)
mirtavo_deploy($<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> platforms qwindows.dll)
mirtavo_deploy($<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> styles qwindowsvistastyle.dll)
foreach(dll ${MIRTAVO_RUNTIME_DLLS})
    get_filename_component(name ${dll} NAME)
    mirtavo_deploy(${dll} . ${name})
endforeach()
# What of others the DLLs hold, and under which licences, from what the toolchain and the distribution's packages
# record of them: the notices the packages carry beside LICENSE.txt, and third-party.json (see install.cmake).
find_program(MAKENSIS makensis REQUIRED)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crt2.o
                OUTPUT_VARIABLE crt OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(notices ${CMAKE_BINARY_DIR}/deploy/THIRD-PARTY-NOTICES.txt)
add_custom_command(OUTPUT ${notices} ${MIRTAVO_THIRD_PARTY}
                   COMMAND ${PYTHON3} ${MIRTAVO_THIRD_PARTY_SCRIPT} ${MIRTAVO_THIRD_PARTY_ARGUMENTS}
                           --prefix ${MIRTAVO_WINDOWS_PREFIX} --notices ${notices} --linked ${crt}
                           --installer ${MAKENSIS} --data wordlist_en_eff.txt=${MIRTAVO_WORDLIST} ${deployed_from}
                   DEPENDS ${MIRTAVO_THIRD_PARTY_INPUTS} ${deployed} VERBATIM)
install(FILES ${notices} DESTINATION .)
add_custom_target(deploy ALL DEPENDS ${deployed} ${notices})

# cpack: mirtavo-<version>-win64.exe, which installs into Program Files with a Start-menu shortcut and an
# uninstaller, and mirtavo-<version>-win64.zip, the same folder to unpack anywhere.
set(CPACK_PACKAGE_NAME mirtavo)
set(CPACK_PACKAGE_VENDOR "The Mirtavo authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mirtavo password generator")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME mirtavo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirtavo)
set(CPACK_PACKAGE_EXECUTABLES mirtavo Mirtavo)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES ON)
# A 64-bit installer for a 64-bit program: it needs no 32-bit Windows layer, and it sees the 64-bit Program Files
# and registry as they are. Its script names that target before anything else (cmake/nsis-template.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/nsis-template.cmake)
mirtavo_nsis_template(${CMAKE_BINARY_DIR}/cpack-templates)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/cpack-templates)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Mirtavo)
set(CPACK_NSIS_DISPLAY_NAME Mirtavo)
set(CPACK_NSIS_MUI_ICON ${MIRTAVO_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MIRTAVO_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME mirtavo.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The uninstaller leaves the vendor's registry key behind, and removes the program's own key under it only at its
# very end, when empty: both go at once here. (Each backslash is read twice before makensis sees it.)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirtavo)
set(vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX '${vendor_key}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
DeleteRegKey /ifempty SHCTX '${vendor_key}'")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
include(CPack)
