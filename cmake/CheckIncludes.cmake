# Fails when a source includes a header of one of our libraries that its own
# target does not link: the libraries form layers (engine, preference facade,
# framework, advertising, game, scenes, session, driver, app), and an include
# that points up a layer is the first step of a cycle.
#
#   cmake -DSOURCE_DIR=<root> -DUNITS_FILE=<build>/layers/units.cmake -P CheckIncludes.cmake
#
# UNITS_FILE lists the units (SKYFLEET_UNITS), for each the paths it holds
# (folders or files, relative to the root) and the targets it reaches through
# its links (itself included); a program's folder is reached by nothing else.
# A path belongs to the unit with the longest matching folder, so a library
# nested in another's folder keeps its own place in the order.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT UNITS_FILE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -DUNITS_FILE=... -P CheckIncludes.cmake")
endif()
include(${UNITS_FILE})

# owner_<path>: the unit that holds the folder or file at that path.
foreach(unit IN LISTS SKYFLEET_UNITS)
  foreach(path IN LISTS SKYFLEET_UNIT_${unit}_PATHS)
    set(owner_${path} ${unit})
  endforeach()
endforeach()

# The unit holding a path: the one registered for the path itself or its
# nearest registered parent folder; empty when none holds it.
function(owner_of path out)
  set(probe ${path})
  while(probe)
    if(DEFINED owner_${probe})
      set(${out} ${owner_${probe}} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(probe ${probe} DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The 1-based number of the first line of a file that reads exactly `text`.
function(line_number file text out)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR number "${count} + 1")
  set(${out} ${number} PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)
foreach(unit IN LISTS SKYFLEET_UNITS)
  foreach(path IN LISTS SKYFLEET_UNIT_${unit}_PATHS)
    if(IS_DIRECTORY ${SOURCE_DIR}/${path})
      file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${path}/*.h ${SOURCE_DIR}/${path}/*.cpp)
    else()
      set(files ${path})
    endif()
    foreach(source IN LISTS files)
      owner_of(${source} holder)
      if(NOT holder STREQUAL unit)
        continue() # a nested unit's file, checked under that unit
      endif()
      math(EXPR checked "${checked} + 1")
      file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "\"([^\"]+)\"" ignored "${line}")
        set(included ${CMAKE_MATCH_1})
        owner_of(${included} target)
        if(target STREQUAL "")
          continue() # a header beside the source, or a test's own helper
        endif()
        if(NOT target IN_LIST SKYFLEET_UNIT_${unit}_REACHES)
          line_number(${SOURCE_DIR}/${source} "${line}" number)
          message(SEND_ERROR "${source}:${number}: includes ${included} of ${target}, "
            "which ${unit} does not link (it lies above or beside it)")
          math(EXPR violations "${violations} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point above their layer")
endif()
message(STATUS "include directions hold in ${checked} files")
