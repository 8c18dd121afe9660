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

function(mirtavo_nsis_template folder)
    file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
    # makensis encodes $PROGRAMFILES64 and its kin for the target that is current when it reads the string, and CPack
    # names the target only after the default folder: read as a 32-bit installer's "the other registry view", a
    # 64-bit installer looks up Program Files (x86) wherever Windows has a 32-bit layer. So the target comes first,
    # before any string.
    mirtavo_nsis_template_replace(template "  !include \"MUI.nsh\"\n"
                                  "  Target amd64-unicode\n  !include \"MUI.nsh\"\n")
    file(WRITE ${folder}/NSIS.template.in "${template}")
endfunction()
