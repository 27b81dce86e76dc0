# The browser build: Debian's emscripten, with the libraries of the WebAssembly prefix that
# tools/web/deps.sh builds (CORNHOLE_WEB_PREFIX) and the header-only libraries of the system.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT CORNHOLE_WEB_PREFIX)
  message(FATAL_ERROR "CORNHOLE_WEB_PREFIX is not set: run tools/web/build.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${CORNHOLE_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${CORNHOLE_WEB_PREFIX})
