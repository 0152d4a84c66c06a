# libFuzzer targets: clang with AddressSanitizer and UndefinedBehaviorSanitizer, built beside
# the g++ build when clang++ and its fuzzer runtime are there. The code under test and the base
# layer are compiled by clang, instrumented; LIBS are libraries of the g++ build that the code
# calls (windows, drawing), linked uninstrumented; an entry that is no target is a linker flag. Clang knows no GBK execution character set,
# so texts are UTF-8 in these builds; the code under test compares them only with each other.
# Warnings that g++ does not give are left off, so that the two builds warn alike.
#
#   manometry_fuzzer(study_loader_fuzz SOURCES ... LIBS platform_ui WRITES_SEEDS)
#
# A target WRITES_SEEDS when it writes its seed corpus itself, started with --write-seeds=FOLDER.
#
# CTest runs each target for MANOMETRY_FUZZ_SECONDS (15) on its seed corpus; bench/fuzz runs
# them longer.
find_program(MANOMETRY_CLANGXX NAMES clang++ clang++-14)
if(MANOMETRY_CLANGXX AND NOT DEFINED MANOMETRY_FUZZER_WORKS)
  set(probe ${CMAKE_BINARY_DIR}/fuzzer_probe.cpp)
  file(WRITE ${probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${MANOMETRY_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe} -o ${CMAKE_BINARY_DIR}/fuzzer_probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(MANOMETRY_FUZZER_WORKS ON CACHE INTERNAL "")
  else()
    set(MANOMETRY_FUZZER_WORKS OFF CACHE INTERNAL "")
  endif()
endif()
set(MANOMETRY_FUZZ_SECONDS 15 CACHE STRING "How long CTest runs each fuzz target")

function(manometry_fuzzer name)
  if(NOT MANOMETRY_FUZZER_WORKS)
    return()
  endif()
  cmake_parse_arguments(A "WRITES_SEEDS" "" "SOURCES;LIBS" ${ARGN})
  file(GLOB base CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/base/*.cpp)
  set(fuzzer ${CMAKE_BINARY_DIR}/tests/${name})
  set(libs "")
  set(qt_includes "")
  set(lib_targets "")
  foreach(lib IN LISTS A_LIBS)
    # A target of the build (it may be defined later in the tree), or a linker flag -lNAME.
    if(lib MATCHES "^-")
      list(APPEND libs ${lib})
    else()
      list(APPEND libs $<TARGET_FILE:${lib}>)
      list(APPEND lib_targets ${lib})
    endif()
  endforeach()
  if(A_LIBS)
    # The layer's libraries call Qt, and some of their headers include it.
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
    foreach(qt Qt6::PrintSupport Qt6::Widgets Qt6::Gui Qt6::Core)
      list(APPEND libs $<TARGET_FILE:${qt}>)
      list(APPEND qt_includes "-I$<JOIN:$<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
    endforeach()
    # The layer puts pictures on an X display itself.
    list(APPEND libs -lxcb-shm -lxcb)
  endif()
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${MANOMETRY_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -fPIC -Wall -Wextra -Wno-overloaded-virtual -Wno-unused-lambda-capture -I${CMAKE_SOURCE_DIR} ${qt_includes}
            ${A_SOURCES} ${base} -Wl,--start-group ${libs} -Wl,--end-group -ldl -lpthread -o ${fuzzer}
    DEPENDS ${A_SOURCES} ${base} ${lib_targets}
    COMMENT "Building the fuzz target ${name} with clang"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${fuzzer})
  set(corpus ${CMAKE_BINARY_DIR}/testwork/${name}/corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seed_dirs "")
  if(A_WRITES_SEEDS)
    set(seeds ${CMAKE_BINARY_DIR}/testwork/${name}/seeds)
    file(MAKE_DIRECTORY ${seeds})
    add_test(NAME ${name}_seeds COMMAND ${fuzzer} --write-seeds=${seeds})
    set_tests_properties(${name}_seeds PROPERTIES FIXTURES_SETUP ${name}_seeds
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    set(seed_dirs ${seeds})
  endif()
  add_test(NAME ${name}
           COMMAND ${fuzzer} -max_total_time=${MANOMETRY_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 ${corpus} ${seed_dirs}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/testwork/${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(A_WRITES_SEEDS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_seeds)
  endif()
endfunction()
