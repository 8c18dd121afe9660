# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# The installer's script comes from CPack's own NSIS template, changed where it does not serve a 64-bit program. The
# changed copy is written into the build tree, on the module path, where CPack looks for a template before its own.
# Every change checks that the template still reads as expected, so that another CMake fails here instead of making
# a different installer.

# mirtavo_nsis_template_replace(TEXT_VARIABLE OLD NEW): replaces OLD, which must stand in the template, with NEW.
function(mirtavo_nsis_template_replace text old new)
    string(FIND "${${text}}" "${old}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "CPack's NSIS template no longer holds the text it is changed at:\n${old}")
    endif()
    string(REPLACE "${old}" "${new}" changed "${${text}}")
    set(${text} "${changed}" PARENT_SCOPE)
endfunction()

# What the installer says in its own words, beside the pages that NSIS translates itself.
string(CONCAT mirtavo_nsis_texts
    "  LangString MirtavoAlreadyInstalled \${LANG_ENGLISH} \"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\n"
    "Do you want to uninstall the old version before installing the new one?\"\n"
    "  LangString MirtavoAlreadyInstalled \${LANG_CZECH} \"Aplikace @CPACK_NSIS_PACKAGE_NAME@ je již nainstalována. $\\n$\\n"
    "Chcete před instalací nové verze odinstalovat tu starou?\"\n"
    "  LangString MirtavoUninstallFailed \${LANG_ENGLISH} \"Uninstall failed.\"\n"
    "  LangString MirtavoUninstallFailed \${LANG_CZECH} \"Odinstalace se nezdařila.\"\n"
    "  LangString MirtavoRegistryEntry \${LANG_ENGLISH} \"Set install registry entry: '$1' to '$0'\"\n"
    "  LangString MirtavoRegistryEntry \${LANG_CZECH} \"Zapsána položka registru: '$1' = '$0'\"\n")

function(mirtavo_nsis_template folder)
    file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
    # makensis encodes $PROGRAMFILES64 and its kin for the target that is current when it reads the string, and CPack
    # names the target only after the default folder: read as a 32-bit installer's "the other registry view", a
    # 64-bit installer looks up Program Files (x86) wherever Windows has a 32-bit layer. So the target comes first,
    # before any string.
    mirtavo_nsis_template_replace(template "  !include \"MUI.nsh\"\n"
                                  "  Target amd64-unicode\n  !include \"MUI.nsh\"\n")

    # The template's own texts, in the language of the pages.
    mirtavo_nsis_template_replace(template
        "\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
        "\"$(MirtavoAlreadyInstalled)\"")
    mirtavo_nsis_template_replace(template "\"Uninstall failed.\"" "\"$(MirtavoUninstallFailed)\"")
    mirtavo_nsis_template_replace(template "DetailPrint \"Set install registry entry: '$1' to '$0'\""
                                  "DetailPrint \"$(MirtavoRegistryEntry)\"")

    # Czech on a Czech Windows, English elsewhere, as the program itself speaks: the installer and the uninstaller each
    # take the language of the system's display, or the first when it is neither. CPack offers some sixty.
    set(first "  !insertmacro MUI_LANGUAGE \"English\" ;first language is the default language\n")
    set(last "  !insertmacro MUI_LANGUAGE \"Welsh\"\n")
    string(FIND "${template}" "${first}" from)
    string(FIND "${template}" "${last}" to)
    if(from EQUAL -1 OR to LESS from)
        message(FATAL_ERROR "CPack's NSIS template no longer lists its languages from English to Welsh")
    endif()
    string(LENGTH "${last}" length)
    math(EXPR to "${to} + ${length}")
    string(SUBSTRING "${template}" 0 ${from} before)
    string(SUBSTRING "${template}" ${to} -1 after)
    set(template "${before}${first}  !insertmacro MUI_LANGUAGE \"Czech\"\n${mirtavo_nsis_texts}${after}")

    file(WRITE ${folder}/NSIS.template.in "${template}")
endfunction()
