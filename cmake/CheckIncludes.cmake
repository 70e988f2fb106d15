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
#
# Inside one unit the files must not form a cycle either: a header and its
# source are one file, and a file that includes another's header depends on
# it. SKYFLEET_KNOWN_CYCLES (in UNITS_FILE) names the units whose cycles are
# reported but not yet refused, until they are untangled.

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
      string(REGEX REPLACE "\\.[^./]*$" "" stem ${source})
      if(NOT DEFINED out_${stem})
        set(out_${stem} "")
        list(APPEND stems_${unit} ${stem})
      endif()
      get_filename_component(folder ${source} DIRECTORY)
      file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "\"([^\"]+)\"" ignored "${line}")
        set(included ${CMAKE_MATCH_1})
        owner_of(${included} target)
        if(target STREQUAL "" AND folder AND EXISTS ${SOURCE_DIR}/${folder}/${included})
          # A header beside the source: the same unit's file.
          set(beside ${folder}/${included})
          cmake_path(NORMAL_PATH beside)
          owner_of(${beside} target)
          set(included ${beside})
        endif()
        if(target STREQUAL "")
          continue() # a test's own helper
        endif()
        if(target STREQUAL unit)
          string(REGEX REPLACE "\\.[^./]*$" "" other ${included})
          if(NOT other STREQUAL stem)
            list(APPEND out_${stem} ${other})
          endif()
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

# The files of a unit that lie on a cycle (with those on a path between two
# cycles): what is left once every file that depends on none of the rest, and
# every file that none of the rest depends on, is taken away, again and again.
function(files_on_cycles unit out)
  set(left)
  foreach(stem IN LISTS stems_${unit})
    set(in_${stem} "")
  endforeach()
  foreach(stem IN LISTS stems_${unit})
    list(REMOVE_DUPLICATES out_${stem})
    set(kept)
    foreach(other IN LISTS out_${stem})
      if(DEFINED in_${other})
        list(APPEND kept ${other})
        list(APPEND in_${other} ${stem})
      endif()
    endforeach()
    set(out_${stem} ${kept})
    set(alive_${stem} TRUE)
    list(APPEND left ${stem})
  endforeach()
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    set(still)
    foreach(stem IN LISTS left)
      set(needs FALSE)
      foreach(other IN LISTS out_${stem})
        if(alive_${other})
          set(needs TRUE)
          break()
        endif()
      endforeach()
      set(needed FALSE)
      foreach(other IN LISTS in_${stem})
        if(alive_${other})
          set(needed TRUE)
          break()
        endif()
      endforeach()
      if(needs AND needed)
        list(APPEND still ${stem})
      else()
        set(alive_${stem} FALSE)
        set(changed TRUE)
      endif()
    endforeach()
    set(left ${still})
  endwhile()
  list(SORT left)
  set(${out} ${left} PARENT_SCOPE)
endfunction()

set(cycles 0)
foreach(unit IN LISTS SKYFLEET_UNITS)
  files_on_cycles(${unit} cycle)
  if(NOT cycle)
    continue()
  endif()
  list(LENGTH cycle count)
  list(JOIN cycle ", " names)
  if(unit IN_LIST SKYFLEET_KNOWN_CYCLES)
    message(STATUS "known cycle, still to untangle: ${count} files of ${unit} include each other: ${names}")
  else()
    message(SEND_ERROR "${count} files of ${unit} include each other in a cycle: ${names}")
    math(EXPR cycles "${cycles} + 1")
  endif()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point above their layer")
endif()
if(cycles GREATER 0)
  message(FATAL_ERROR "${cycles} unit(s) hold a cycle of files")
endif()
message(STATUS "include directions hold in ${checked} files")
