# Fuzz targets. tests/fuzz/<name>/ holds a target (it defines
# LLVMFuzzerTestOneInput), tests/fuzz/corpus/<name>/ its seed inputs; adding
# one is a folder and a skyfleet_fuzzer line in the top-level list.
#
# In a fuzz build (SKYFLEET_FUZZ, clang) each becomes fuzz_<name>, a libFuzzer
# program under AddressSanitizer and UndefinedBehaviorSanitizer, built by the
# `fuzzers` target and run by scripts/run-fuzzers.sh. In every other build it
# becomes fuzz_replay_<name>, which feeds the target its seed corpus once, as
# a CTest test: each target runs its corpus clean wherever the suite runs.

# UBSan's indirect-call type check is left out: with coverage counters clang 14
# cannot assemble some coroutine frames under it.
set(SKYFLEET_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
if(SKYFLEET_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "A fuzz build needs clang (libFuzzer): configure it with the fuzz preset")
  endif()
  # Everything the targets reach is instrumented for coverage and checked.
  add_compile_options(-fsanitize=fuzzer-no-link ${SKYFLEET_FUZZ_SANITIZERS})
  add_link_options(${SKYFLEET_FUZZ_SANITIZERS})
  add_custom_target(fuzzers)
endif()

# skyfleet_fuzzer(name LINKS lib...): the target in tests/fuzz/<name>/,
# linking the lowest libraries that hold what it reads.
function(skyfleet_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}/*.cpp)
  if(SKYFLEET_FUZZ)
    set(exe fuzz_${name})
    add_executable(${exe} ${sources})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${exe})
  else()
    set(exe fuzz_replay_${name})
    add_executable(${exe} ${sources} ${CMAKE_SOURCE_DIR}/tests/fuzz/support/ReplayCorpus.cpp)
    add_test(NAME FuzzCorpus_${name}_RunsClean COMMAND ${exe} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(EMSCRIPTEN)
      skyfleet_web_node_program(${exe})
    endif()
  endif()
  target_link_libraries(${exe} PRIVATE ${arg_LINKS})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  skyfleet_register_unit(${exe} tests/fuzz/${name})
endfunction()
