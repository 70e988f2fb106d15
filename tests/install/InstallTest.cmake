# An installed tree runs from any folder on its own assets, never on the
# source or build tree; --assets and $SKYFLEET_ASSETS point it elsewhere, and
# without a usable assets folder it says so and stops.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... [-DSTRACE=...] -P InstallTest.cmake

string(RANDOM LENGTH 10 tag)
set(work /tmp/skyfleet-install-${tag})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/elsewhere)
set(failures 0)

macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${work}/tree
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
file(WRITE ${work}/script.txt "wait 1\nclick BuyButton\nwait 1\ndump\n")

# run(name expected_status expected_text [ENV var=value...] ARGS args...)
function(run name status text)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "ENV;ARGS")
  string(RANDOM LENGTH 6 data)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SKYFLEET_ASSETS ${arg_ENV}
      ${work}/tree/bin/skyfleet --headless --script ${work}/script.txt --data-dir ${work}/data-${data} ${arg_ARGS}
    WORKING_DIRECTORY ${work}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL status)
    fail("${name}: status ${rc}, expected ${status}\n${err}")
  endif()
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    fail("${name}: no \"${text}\" in\n${out}${err}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The tree as installed: every file it opens, followed through strace.
if(STRACE)
  set(trace ${work}/trace.txt)
  string(RANDOM LENGTH 6 data)
  execute_process(
    # LeakSanitizer cannot run under a tracer (a sanitized build's leak check stops).
    COMMAND ${CMAKE_COMMAND} -E env --unset=SKYFLEET_ASSETS ASAN_OPTIONS=detect_leaks=0
      ${STRACE} -f -e trace=%file -o ${trace}
      ${work}/tree/bin/skyfleet --headless --script ${work}/script.txt --data-dir ${work}/data-${data}
    WORKING_DIRECTORY ${work}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("installed tree under strace: status ${rc}\n${err}")
  endif()
  file(STRINGS ${trace} opened)
  foreach(line IN LISTS opened)
    foreach(forbidden IN ITEMS ${SOURCE_DIR}/ ${BUILD_DIR}/)
      string(FIND "${line}" "\"${forbidden}" at)
      if(NOT at EQUAL -1)
        fail("the installed game reached outside its tree: ${line}")
      endif()
    endforeach()
  endforeach()
  foreach(expected IN ITEMS data/planes.json scenes/home.json settings/ads.json sounds/music_main.wav)
    string(FIND "${opened}" "\"${work}/tree/share/skyfleet/${expected}\"" at)
    if(at EQUAL -1)
      fail("the installed game did not read ${expected} from its own tree")
    endif()
  endforeach()
else()
  message(STATUS "strace not found: which files the game opens is not checked")
endif()

run("installed tree, run from another folder" 0 "\"buyPrice\"")

# The assets moved away: the tree no longer has them beside its binary.
file(RENAME ${work}/tree/share/skyfleet ${work}/moved)
file(MAKE_DIRECTORY ${work}/unprepared)
run("assets gone" 6 "no assets folder ${work}/tree/share/skyfleet")
run("--assets DIR" 0 "\"buyPrice\"" ARGS --assets ${work}/moved)
run("\$SKYFLEET_ASSETS" 0 "\"buyPrice\"" ENV SKYFLEET_ASSETS=${work}/moved)
run("--assets over \$SKYFLEET_ASSETS" 0 "\"buyPrice\"" ENV SKYFLEET_ASSETS=${work}/unprepared ARGS --assets ${work}/moved)
run("--assets to a missing folder" 6 "no assets folder ${work}/nowhere" ARGS --assets ${work}/nowhere)
run("--assets to a folder the build did not prepare" 6 "is not a prepared assets folder" ARGS --assets ${work}/unprepared)

file(REMOVE_RECURSE ${work})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failed")
endif()
