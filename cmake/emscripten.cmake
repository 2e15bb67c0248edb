# Builds the page's engine for WebAssembly with Debian's emscripten (cmake --preset web).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Its libc++ lacks a C++20 function the engine uses; the header gives it.
string(APPEND CMAKE_CXX_FLAGS_INIT " -include ${CMAKE_CURRENT_LIST_DIR}/emscripten_libcxx_compat.h")

# Its linker runs a JavaScript optimiser on Debian's Node packages (acorn), which a Node from
# elsewhere than Debian does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
