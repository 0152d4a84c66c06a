# One static library per subsystem folder, built from the folder's .cpp files,
# with one test program from the folder's tests/*.cpp.
#
#   manometry_subsystem(velcora_studyfile DEPS platform_base TEST_DEPS ...)
function(manometry_subsystem target)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${srcs} ${A_SOURCES})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    manometry_test(${target}_tests SOURCES ${tests} DEPS ${target} ${A_TEST_DEPS})
  endif()
endfunction()

# A GoogleTest program registered with CTest; it runs in a scratch folder of its own
# and without a display. The scratch folder is also its runtime folder, so the programs'
# single-instance locks of parallel tests do not meet.
function(manometry_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(work ${CMAKE_BINARY_DIR}/testwork/${name})
  file(MAKE_DIRECTORY ${work})
  # A runtime folder must be private, or Qt warns on the first use in each process.
  file(CHMOD ${work} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${work})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;MANOMETRY_SOURCE_DIR=${CMAKE_SOURCE_DIR};MANOMETRY_PROGRAM_DIR=${MANOMETRY_PROGRAM_DIR};MANOMETRY_TEST_WORK=${work};XDG_RUNTIME_DIR=${work}")
endfunction()

# A Google Benchmark program under bench/; built when the library is present, never run by ctest.
function(manometry_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()
endfunction()
# The tests of a folder and of the folders below it.
function(manometry_collect_tests dir out)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    manometry_collect_tests(${folder} more)
    list(APPEND tests ${more})
  endforeach()
  set(${out} ${tests} PARENT_SCOPE)
endfunction()

# After every other test of the build: none left a server or a program of the build running.
function(manometry_leftovers_check)
  manometry_collect_tests(${CMAKE_SOURCE_DIR} tests)
  add_test(NAME suite_leftovers COMMAND sh ${CMAKE_SOURCE_DIR}/tests/journey/leftovers.sh)
  set_tests_properties(suite_leftovers PROPERTIES DEPENDS "${tests}" TIMEOUT 120
    ENVIRONMENT "MANOMETRY_PROGRAM_DIR=${MANOMETRY_PROGRAM_DIR}")
endfunction()
include(Fuzzing)
