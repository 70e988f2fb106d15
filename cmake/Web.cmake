# The build for the browser (emcmake cmake, scripts/web-build.sh): the same
# libraries and tests, linked against the web copies of SDL2 and the rest that
# scripts/web-deps.sh builds into SKYFLEET_WEB_DEPS, and the game as a page.

set(SKYFLEET_WEB_DEPS "$ENV{HOME}/.cache/skyfleet-web" CACHE PATH "Where scripts/web-deps.sh installed the web libraries")
list(PREPEND CMAKE_PREFIX_PATH ${SKYFLEET_WEB_DEPS})
list(PREPEND CMAKE_FIND_ROOT_PATH ${SKYFLEET_WEB_DEPS})
# The toolchain's own SDL2 package asks for a download: ours is the one.
set(SDL2_DIR ${SKYFLEET_WEB_DEPS}/lib/cmake/SDL2 CACHE PATH "" FORCE)

# The toolchain's C++ library lacks a few C++20 pieces the code uses.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Threads are off in the web libraries; exceptions stay on (the JSON reader).
# Its compiler finds coroutines under std::experimental, as that library keeps them.
# The warnings are the native build's: clang's -Wall also holds a member that
# hides a virtual one of another signature, which GCC's does not.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-overloaded-virtual)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB)

# Programs run at build time and the test suites run under node, on the
# machine's own files.
function(skyfleet_web_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()

# The game as a page: the loader, the module and the prepared assets packed,
# which sit in the page's own file system where the build writes them, so the
# page and the suites under node (whose executable is node itself) find them
# by the same path.
function(skyfleet_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sMALLOC=emmalloc -Oz
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_skyfleet_page_event','_skyfleet_save','_skyfleet_save_status','_skyfleet_step_milliseconds']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['skyfleet_runtime']
    "SHELL:--preload-file ${SKYFLEET_PREPARED}@${SKYFLEET_PREPARED}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js
    ${SKYFLEET_PREPARED}/skyfleet-assets)
  add_dependencies(${target} prepared_assets)
endfunction()

# Once every target is declared: the engine's default assets folder is the
# prepared one, by its path.
function(skyfleet_web_finish)
  target_compile_definitions(engine_core PRIVATE SKYFLEET_WEB_ASSETS="${SKYFLEET_PREPARED}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyfleet_web_finish)

# The web libraries are static, and their packages name their targets so.
if(SKYFLEET_WINDOW)
  foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    find_package(${package} REQUIRED)
    if(NOT TARGET ${package}::${package})
      add_library(${package}::${package} ALIAS ${package}::${package}-static)
    endif()
  endforeach()
endif()
