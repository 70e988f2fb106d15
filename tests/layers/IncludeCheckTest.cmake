# The include check on small trees of its own: three libraries (low; high;
# inner, which sits in high's folder but below it) and a program on top.
#
#   cmake -DCHECK_SCRIPT=<cmake/CheckIncludes.cmake> -DWORK_DIR=<scratch> -P IncludeCheckTest.cmake

cmake_minimum_required(VERSION 3.25)

# A fresh tree whose includes all point downward.
function(clean_tree)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(WRITE ${WORK_DIR}/units.cmake [=[
set(SKYFLEET_UNITS low inner high app)
set(SKYFLEET_UNIT_low_PATHS low)
set(SKYFLEET_UNIT_low_REACHES low)
set(SKYFLEET_UNIT_inner_PATHS high/inner)
set(SKYFLEET_UNIT_inner_REACHES inner low)
set(SKYFLEET_UNIT_high_PATHS high)
set(SKYFLEET_UNIT_high_REACHES high inner low)
set(SKYFLEET_UNIT_app_PATHS app/main.cpp)
set(SKYFLEET_UNIT_app_REACHES app high inner low)
]=])
  file(WRITE ${WORK_DIR}/src/low/Low.h "#pragma once\n#include <vector>\n")
  file(WRITE ${WORK_DIR}/src/high/inner/Inner.h "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE ${WORK_DIR}/src/high/High.h "#pragma once\n#include \"high/inner/Inner.h\"\n#include \"Local.h\"\n")
  file(WRITE ${WORK_DIR}/src/app/main.cpp "#include \"high/High.h\"\n#include \"low/Low.h\"\nint main() {}\n")
endfunction()

# Run the check; it must pass (expected empty) or fail naming `expected`.
function(expect label expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/src -DUNITS_FILE=${WORK_DIR}/units.cmake
    -P ${CHECK_SCRIPT} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expected STREQUAL "")
    set(ok FALSE)
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    set(ok FALSE)
    if(NOT result EQUAL 0 AND at GREATER_EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(ok)
    message(STATUS "ok: ${label}")
  else()
    message(SEND_ERROR "FAILED: ${label}\n  expected: ${expected}\n  result ${result}, said: ${said}")
  endif()
endfunction()

clean_tree()
expect("downward includes, nested libraries and local headers pass" "")

clean_tree()
file(WRITE ${WORK_DIR}/src/low/Low.h "#pragma once\n\n#include \"high/High.h\"\n")
expect("an upward include is named with its file, line and both ends"
  "low/Low.h:3: includes high/High.h of high, which low does not link")

clean_tree()
file(APPEND ${WORK_DIR}/src/high/inner/Inner.h "#include \"high/High.h\"\n")
expect("a library nested in a higher one's folder may not include that folder"
  "high/inner/Inner.h:3: includes high/High.h of high, which inner does not link")

clean_tree()
file(WRITE ${WORK_DIR}/src/low/Low.cpp "// #include \"high/High.h\" is not an include\n  #  include \"high/inner/Inner.h\"\n")
expect("sources are checked, spaced includes count and commented ones do not"
  "low/Low.cpp:2: includes high/inner/Inner.h of inner, which low does not link")

clean_tree()
file(WRITE ${WORK_DIR}/src/high/Uses.cpp "#include \"app/main.cpp\"\n")
expect("a program's files are no library to include" "high/Uses.cpp:1: includes app/main.cpp of app")

clean_tree()
file(WRITE ${WORK_DIR}/src/low/A.h "#include \"high/High.h\"\n")
file(WRITE ${WORK_DIR}/src/low/B.h "#include \"high/High.h\"\n")
expect("every violation is counted" "2 include(s) point above their layer")

clean_tree()
file(WRITE ${WORK_DIR}/src/high/A.h "#pragma once\n#include \"high/B.h\"\n")
file(WRITE ${WORK_DIR}/src/high/B.h "#pragma once\n")
file(WRITE ${WORK_DIR}/src/high/B.cpp "#include \"high/B.h\"\n#include \"high/A.h\"\n")
expect("two files of one library that include each other (through a source) are a cycle"
  "2 files of high include each other in a cycle: high/A, high/B")

clean_tree()
file(WRITE ${WORK_DIR}/src/high/A.h "#pragma once\n#include \"B.h\"\n")
file(WRITE ${WORK_DIR}/src/high/B.h "#pragma once\n#include \"C.h\"\n")
file(WRITE ${WORK_DIR}/src/high/C.h "#pragma once\n#include \"high/A.h\"\n")
file(WRITE ${WORK_DIR}/src/high/D.cpp "#include \"high/A.h\"\n")
expect("headers beside each other count; a file that only uses the cycle is not on it"
  "3 files of high include each other in a cycle: high/A, high/B, high/C")

clean_tree()
file(WRITE ${WORK_DIR}/src/high/A.h "#pragma once\n#include \"high/B.h\"\n")
file(WRITE ${WORK_DIR}/src/high/A.cpp "#include \"high/A.h\"\n#include \"high/B.h\"\n#include \"high/inner/Inner.h\"\n")
file(WRITE ${WORK_DIR}/src/high/B.h "#pragma once\n")
file(WRITE ${WORK_DIR}/src/high/B.cpp "#include \"high/B.h\"\n#include \"high/High.h\"\n")
expect("a header and its source are one file; files used from many places are no cycle" "")

clean_tree()
file(WRITE ${WORK_DIR}/src/low/A.h "#pragma once\n#include \"low/B.h\"\n")
file(WRITE ${WORK_DIR}/src/low/B.h "#pragma once\n#include \"low/A.h\"\n")
file(APPEND ${WORK_DIR}/units.cmake "set(SKYFLEET_KNOWN_CYCLES low)\n")
expect("a unit listed as a known cycle is reported, not refused" "")
