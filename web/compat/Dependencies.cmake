# The libraries of the browser build, under the names the native build finds them by: static
# libraries of the WebAssembly prefix, and the header-only ones from the system's include folder.
set(WEB_PREFIX ${CORNHOLE_WEB_PREFIX})
set(WEB_COMPAT ${CMAKE_CURRENT_LIST_DIR})

# The system's header-only libraries, without the rest of /usr/include (whose C library is not ours).
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(folder glm nlohmann spdlog fmt CLI)
  if(NOT EXISTS ${WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

function(web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND paths ${WEB_PREFIX}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

# The shims come first, as plain -I: they stand in for headers this compiler's library lacks or
# keeps elsewhere, and must be found before its own.
include_directories(BEFORE ${WEB_COMPAT}/include)
web_library(glm::glm INCLUDES ${WEB_HEADERS})
web_library(nlohmann_json::nlohmann_json INCLUDES ${WEB_HEADERS})
web_library(fmt::fmt INCLUDES ${WEB_HEADERS} DEFINES FMT_HEADER_ONLY)
web_library(spdlog::spdlog INCLUDES ${WEB_HEADERS} DEFINES SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
web_library(CLI11::CLI11 INCLUDES ${WEB_HEADERS})
# SDL2's folder as a plain -I, so <SDL.h> finds it before the compiler's own SDL 1.2 headers.
web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${WEB_PREFIX}/include/SDL2 ${WEB_PREFIX}/include)
web_library(bullet_physics LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES ${WEB_PREFIX}/include/bullet)
web_library(PNG::PNG LIBS libpng16.a libz.a INCLUDES ${WEB_PREFIX}/include)
web_library(Freetype::Freetype LIBS libfreetype.a libz.a INCLUDES ${WEB_PREFIX}/include/freetype2)
web_library(PkgConfig::EPOXY)
web_library(Threads::Threads)

# Every target of the browser build: exceptions (the game catches at its boundaries), and tail
# calls, which the routines' awaiters that hand over to another coroutine need.
add_compile_options(-fexceptions -mtail-call)
# The coroutine shim uses the std::experimental names this compiler still needs.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# The game as a page: cornhole.js, cornhole.wasm and cornhole.data (the assets and the packed
# fonts, which the build script puts in CORNHOLE_WEB_FONTS). Names with a "$" go through a response
# file, as CMake's link line would mangle them.
function(web_page target)
  set(rsp ${CMAKE_BINARY_DIR}/web-link.rsp)
  file(WRITE ${rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3 -sFETCH -sFETCH_SUPPORT_INDEXEDDB=0 -sALLOW_MEMORY_GROWTH
    -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM -sENVIRONMENT=web -sUSE_SDL=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\"]" @${rsp}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CORNHOLE_WEB_FONTS}@/fonts")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
