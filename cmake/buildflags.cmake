# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# What an optimised build adds to the compiler and linker flags: the hardening the distribution builds its own
# packages with, and source paths made relative, so that a build's bytes do not depend on the folder it ran in.
# Debug and instrumented builds are left as they are: a debugger needs the real paths, and the sanitizers bring their
# own checks. MIRTAVO_HARDENED tells the package test whether to expect the hardening.
set(MIRTAVO_HARDENED OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR MIRTAVO_SANITIZE OR MIRTAVO_FUZZ)
    return()
endif()

# The debug information and any __FILE__ name sources below the clone and the build folder by relative paths.
# The compiler takes the last map that matches, so the build folder's comes after the source folder's in which it
# may lie.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=." "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
endif()

# A PE file's header holds the link time unless the linker is told to leave it zero.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# On Debian and Ubuntu, dpkg-buildflags says what the distribution hardens with (stack protector, fortified libc
# calls, format checks, read-only relocations bound at start-up); "+all" asks for every feature it knows.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    if(DPKG_BUILDFLAGS)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            # The build type chooses the optimisation and the debug information, and the maps above cover a build
            # folder outside the clone too.
            list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g|f(file|debug)-prefix-map=.*)$")
            set(distribution_${kind} ${flags})
        endforeach()
        add_compile_options(${distribution_CPPFLAGS} ${distribution_CXXFLAGS})
        add_link_options(${distribution_LDFLAGS})
        set(MIRTAVO_HARDENED ON)
        string(REPLACE ";" " " flags "${distribution_CPPFLAGS};${distribution_CXXFLAGS};${distribution_LDFLAGS}")
        message(STATUS "Distribution flags: ${flags}")
    else()
        message(WARNING "dpkg-buildflags (dpkg-dev) not found: the build lacks the distribution's hardening flags")
    endif()
endif()
