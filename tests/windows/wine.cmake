# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Every Windows test runs in one private Wine session of this build tree (scripts/windows/wine-session.sh), made
# afresh at the start of each ctest run and stopped at its end; the DLLs of the build are found through WINEPATH.
set(MIRTAVO_WINE_SESSION ${CMAKE_BINARY_DIR}/wine-session)
set(wine_session ${CMAKE_SOURCE_DIR}/scripts/windows/wine-session.sh)
add_test(NAME wine.start COMMAND ${wine_session} start ${MIRTAVO_WINE_SESSION})
add_test(NAME wine.stop COMMAND ${wine_session} stop ${MIRTAVO_WINE_SESSION})
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
string(REPLACE ";" ":" MIRTAVO_WINDOWS_FOLDERS "${MIRTAVO_WINDOWS_PATH}")

# mirtavo_run_under_wine([DESKTOP test...]): puts every test of the calling directory (but the session's own) into
# the session. The session is one Windows desktop, with one foreground window and one clipboard: the tests named
# after DESKTOP show windows and take turns.
function(mirtavo_run_under_wine)
    cmake_parse_arguments(WINE "" "" "DESKTOP" ${ARGN})
    if(WINE_DESKTOP)
        set_property(TEST ${WINE_DESKTOP} APPEND PROPERTY RESOURCE_LOCK wine_desktop)
    endif()
    get_property(tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM tests wine.start wine.stop)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT MIRTAVO_WINE_SESSION=${MIRTAVO_WINE_SESSION}
                                                               MIRTAVO_WINDOWS_PATH=${MIRTAVO_WINDOWS_FOLDERS})
        set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine)
    endif()
endfunction()
