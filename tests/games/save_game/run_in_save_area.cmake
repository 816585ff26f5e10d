# Runs the engine RUNS times on one game over a save area of the test's own
# (emptied first), and compares the standard output of all runs, one after
# the other, with the expected file. Each run must exit with code 0.
#   cmake -DENGINE=... -DGAME=... -DEXPECTED=... -DACTUAL=... -DSAVE_DIR=... [-DRUNS=n]
#         -P run_in_save_area.cmake
foreach(var ENGINE GAME EXPECTED ACTUAL SAVE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_in_save_area: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED RUNS)
  set(RUNS 1)
endif()
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
set(ENV{XDG_DATA_HOME} ${SAVE_DIR})
set(all "")
foreach(run RANGE 1 ${RUNS})
  execute_process(
    COMMAND ${ENGINE} -game ${GAME}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REGEX REPLACE "Collision Event time\\(microsecs\\)=[0-9-]+\n" "" out "${out}")
  string(APPEND all "${out}")
  if(NOT rc EQUAL 0)
    file(WRITE ${ACTUAL} "${all}")
    message(FATAL_ERROR "run ${run}: engine exited with ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
file(WRITE ${ACTUAL} "${all}")
file(READ ${EXPECTED} want)
string(REPLACE "\r\n" "\n" want "${want}")
if(NOT all STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output in ${ACTUAL})\n--- expected\n${want}\n--- actual\n${all}")
endif()
