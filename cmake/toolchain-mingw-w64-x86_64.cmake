# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with MinGW-w64: the POSIX-thread variant of the compilers, as std::thread needs.
# MIRTAVO_WINDOWS_PREFIX (a cache variable, or the environment variable of that name) is where Qt and libsodium
# built for Windows are installed; scripts/windows/toolchain.sh makes it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MIRTAVO_WINDOWS_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MIRTAVO_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIRTAVO_WINDOWS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MIRTAVO_WINDOWS_TRIPLE}-windres)

if(NOT MIRTAVO_WINDOWS_PREFIX AND DEFINED ENV{MIRTAVO_WINDOWS_PREFIX})
    set(MIRTAVO_WINDOWS_PREFIX $ENV{MIRTAVO_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again; they need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MIRTAVO_WINDOWS_PREFIX)

# Libraries and headers come from the MinGW tree and the prefix, never from the host; programs run on the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MIRTAVO_WINDOWS_TRIPLE} ${MIRTAVO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(MIRTAVO_WINDOWS_PREFIX)
    list(APPEND CMAKE_PREFIX_PATH ${MIRTAVO_WINDOWS_PREFIX})
    # libsodium is found through its pkg-config file, which must be the Windows one.
    set(ENV{PKG_CONFIG_LIBDIR} ${MIRTAVO_WINDOWS_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
endif()

# Qt for Windows runs its code generators from the host's Qt of the same version.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    file(GLOB MIRTAVO_HOST_INFO LIST_DIRECTORIES true ${QT_HOST_PATH}/lib/*/cmake/Qt6HostInfo)
    if(MIRTAVO_HOST_INFO)
        list(GET MIRTAVO_HOST_INFO 0 MIRTAVO_HOST_INFO)
        get_filename_component(QT_HOST_PATH_CMAKE_DIR ${MIRTAVO_HOST_INFO} DIRECTORY)
    endif()
endif()

# The tests and the programs the build runs start under Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run.sh
                           ABSOLUTE)
endif()
