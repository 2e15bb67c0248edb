# Cross-builds the programs for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# flavour, so that std::thread works), and runs what the build and the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs must run on a Windows with nothing else installed: the C++ runtime, libgcc
# and the threads library are linked in, only system DLLs remain.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# And so is zlib, whose import library would otherwise be found first.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")

# The desktop program builds against the static Qt for Windows that scripts/build-qt-windows
# made on this machine, found by the script unless named: the one root beside MinGW-w64's
# where find_package looks, so that no Qt of the host is taken for it. Without it only the
# command-line programs are built.
if(NOT TABROSA_QT_WINDOWS_PREFIX)
  # Asked again at each configure until found, so that a Qt built since is taken up.
  execute_process(
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/build-qt-windows" --print-prefix
    OUTPUT_VARIABLE found_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE not_found ERROR_QUIET)
  if(not_found OR NOT IS_DIRECTORY "${found_prefix}")
    set(found_prefix "")
  endif()
  set(TABROSA_QT_WINDOWS_PREFIX "${found_prefix}" CACHE PATH
      "The static Qt for Windows (scripts/build-qt-windows --print-prefix); empty for none" FORCE)
endif()
# Compile checks read this file again, in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TABROSA_QT_WINDOWS_PREFIX)
if(TABROSA_QT_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${TABROSA_QT_WINDOWS_PREFIX}")
  list(PREPEND CMAKE_PREFIX_PATH "${TABROSA_QT_WINDOWS_PREFIX}/lib/cmake")
endif()
