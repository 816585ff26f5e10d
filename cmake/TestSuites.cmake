# dravik_add_test_suites(<target> WORKING_DIRECTORY <dir> TIMEOUT <seconds>
#                        [ENVIRONMENT <var=value>...] [LABELS <label>...])
#
# One CTest test per GoogleTest suite of a unit-test program, named
# <target>.<suite> and running --gtest_filter=<suite>.*. A suite's cases run
# in one process: a sanitizer build's program takes about a second of start-
# up (its globals registered, its leak check at exit), which a test per
# case paid some 1,500 times a run. The suites are listed when CTest starts
# (the program's --gtest_list_tests, kept until the program changes), so a
# suite added needs no configure. The programs end with 77 when cases were
# skipped and none failed (tests/support/gtest_main.cpp): the suite shows as
# skipped, and a failure beside a skip still fails.
set(DRAVIK_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesAdd.cmake)

function(dravik_add_test_suites target)
  cmake_parse_arguments(arg "" "WORKING_DIRECTORY;TIMEOUT" "ENVIRONMENT;LABELS" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(suites_target [==[${target}]==])
set(suites_program [==[$<TARGET_FILE:${target}>]==])
set(suites_directory [==[${arg_WORKING_DIRECTORY}]==])
set(suites_timeout [==[${arg_TIMEOUT}]==])
set(suites_environment [==[${arg_ENVIRONMENT}]==])
set(suites_labels [==[${arg_LABELS}]==])
set(suites_list_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.list]==])
include([==[${DRAVIK_TEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
