# Runs a game as run_game_test.cmake does, with its save area in the test's
# own folder, then compares each image the game saved with the expected one.
#   cmake <run_game_test.cmake variables> -DSAVE_DIR=... -DIMAGES="a.png;b.png"
#         -DEXPECTED_DIR=... -DCOMPARE=<dravik_png_compare> -P run_image_game_test.cmake
foreach(var SAVE_DIR IMAGES EXPECTED_DIR COMPARE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_image_game_test: ${var} is not set")
  endif()
endforeach()
# Images of an earlier run must not pass for this run's.
file(REMOVE_RECURSE ${SAVE_DIR})
set(ENV{XDG_DATA_HOME} ${SAVE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/run_game_test.cmake)

foreach(image IN LISTS IMAGES)
  file(GLOB_RECURSE saved ${SAVE_DIR}/*/${image})
  if(NOT saved)
    message(FATAL_ERROR "the game saved no ${image} under ${SAVE_DIR}")
  endif()
  execute_process(COMMAND ${COMPARE} ${saved} ${EXPECTED_DIR}/${image}
    ERROR_VARIABLE differences RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${saved} differs from ${EXPECTED_DIR}/${image}:\n${differences}")
  endif()
endforeach()
