# The browser build, configured by tools/web/build.sh through emcmake: the game compiled by
# emscripten against the libraries that script built from Debian's source packages into
# RIVET_WEB_PREFIX, linked into index.html with its .js, .wasm and one .data package of the
# assets, and the rest of the site beside it (the web app manifest, the icons, and the service
# worker that keeps an offline copy). Nothing here downloads anything.
set(RIVET_WEB_PREFIX "" CACHE PATH "Where tools/web/build.sh installed the browser libraries")
if(NOT EXISTS "${RIVET_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RIVET_WEB_PREFIX (${RIVET_WEB_PREFIX}) holds no browser libraries: use tools/web/build.sh")
endif()

file(GLOB_RECURSE RIVET_WEB_HOST_SOURCES CONFIGURE_DEPENDS src/host/*.cpp)
file(GLOB_RECURSE RIVET_WEB_GAME_SOURCES CONFIGURE_DEPENDS
  src/foundation/*.cpp src/player/*.cpp src/level/*.cpp src/weapons/*.cpp src/objects/*.cpp
  src/enemies/*.cpp src/bosses/*.cpp src/arena/*.cpp src/menus/*.cpp src/ads/*.cpp src/autoplay/*.cpp)
# The desktop's remote-order transport talks over sockets from threads; a page has neither and
# speaks through the browser's own fetch and EventSource instead (RemoteConfigClientWeb.cpp).
list(FILTER RIVET_WEB_GAME_SOURCES EXCLUDE REGEX "/src/ads/RemoteConfigClient\\.cpp$")
# In the order the desktop's lists have them, so the report's sections come in the same order.
list(SORT RIVET_WEB_HOST_SOURCES)
list(SORT RIVET_WEB_GAME_SOURCES)

# The registration lists, made as the desktop build makes them (tools/registry.py): the host's,
# then the game's, which runs before main.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(RIVET_WEB_REGISTRY "${CMAKE_BINARY_DIR}/registry")
foreach(list host game)
  if(list STREQUAL "host")
    set(kind host)
    set(listed ${RIVET_WEB_HOST_SOURCES})
  else()
    set(kind program)
    set(listed ${RIVET_WEB_GAME_SOURCES})
  endif()
  add_custom_command(OUTPUT "${RIVET_WEB_REGISTRY}/${list}.cpp"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/registry.py" "${RIVET_WEB_REGISTRY}/${list}.cpp"
      --kind ${kind} --root "${CMAKE_SOURCE_DIR}" ${listed}
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/registry.py" ${listed}
    COMMENT "Listing the registrations of the browser build's ${list}" VERBATIM)
endforeach()
set(RIVET_WEB_SOURCES ${RIVET_WEB_HOST_SOURCES} ${RIVET_WEB_GAME_SOURCES}
  "${RIVET_WEB_REGISTRY}/host.cpp" "${RIVET_WEB_REGISTRY}/game.cpp")

set(RIVET_WEB_LIBS SDL2_image SDL2_ttf freetype SDL2_mixer SDL2 box2d sqlite3)
set(RIVET_WEB_LIB_FILES)
foreach(lib ${RIVET_WEB_LIBS})
  list(APPEND RIVET_WEB_LIB_FILES "${RIVET_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

# -O3's extra inlining buys no measurable frame time here and costs download size.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(RIVET_SITE "${CMAKE_BINARY_DIR}/site")
add_executable(rivetrun src/main.cpp ${RIVET_WEB_SOURCES})
set_target_properties(rivetrun PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${RIVET_SITE}")
target_include_directories(rivetrun PRIVATE src "${RIVET_WEB_PREFIX}/include" "${RIVET_WEB_PREFIX}/include/SDL2")
# The assets are at /assets inside the page's file system.
target_compile_definitions(rivetrun PRIVATE RIVET_SOURCE_DIR="")
# Our own code keeps the desktop's warnings; the coroutines come as the TS in this libc++.
target_compile_options(rivetrun PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror
  -Wno-gnu-zero-variadic-macro-arguments -fexceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
set(RIVET_WEB_LINK_FLAGS
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  # The HTML minifier of this emscripten fails on our page; it is small anyway.
  -sMINIFY_HTML=0
  # SDL built outside emscripten's ports needs these library functions kept (read from a
  # file: a "$" does not survive the generators' quoting).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -lidbfs.js
  --shell-file "${CMAKE_SOURCE_DIR}/tools/web/shell.html"
  --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets")
file(WRITE "${CMAKE_BINARY_DIR}/library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(rivetrun PRIVATE ${RIVET_WEB_LINK_FLAGS})
target_link_libraries(rivetrun PRIVATE ${RIVET_WEB_LIB_FILES})
# The data package is made at link time: a changed asset or page must link again.
file(GLOB_RECURSE RIVET_WEB_ASSETS CONFIGURE_DEPENDS assets/*)
set_property(TARGET rivetrun APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/shell.html" ${RIVET_WEB_ASSETS})

# The site around the game: manifest, icons and the service worker, whose cache is named after
# the build's files so that a new build replaces an old offline copy whole.
add_custom_target(rivetrun-site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${RIVET_SITE} -DWEB=${CMAKE_SOURCE_DIR}/tools/web
    -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  DEPENDS rivetrun "${CMAKE_SOURCE_DIR}/tools/web/sw.js" "${CMAKE_SOURCE_DIR}/tools/web/manifest.webmanifest"
  COMMENT "Writing the site's manifest, icons and service worker"
  VERBATIM)
