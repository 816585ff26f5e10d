# Runs the engine on one assembled game and compares its standard output with
# the expected file. Invoked by the CTest tests of dravik_add_game_test().
#   cmake -DENGINE=... -DGAME=... -DEXPECTED=... -DACTUAL=... -DARGS=... -P run_game_test.cmake
foreach(var ENGINE GAME EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_game_test: ${var} is not set")
  endif()
endforeach()
foreach(file ENGINE GAME)
  if(NOT EXISTS ${${file}})
    message(FATAL_ERROR "run_game_test: ${${file}} is missing (build the tree first)")
  endif()
endforeach()
if(NOT EXISTS ${EXPECTED})
  message(FATAL_ERROR "run_game_test: no expected output ${EXPECTED}")
endif()

execute_process(
  COMMAND ${ENGINE} -game ${GAME} ${ARGS}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" out "${out}")
# Object preparation reports how long it took; the figure varies per run.
string(REGEX REPLACE "Collision Event time\\(microsecs\\)=[0-9-]+\n" "" out "${out}")
file(WRITE ${ACTUAL} "${out}")
file(READ ${EXPECTED} want)
string(REPLACE "\r\n" "\n" want "${want}")

if(NOT rc EQUAL 0)
  message(FATAL_ERROR "engine exited with ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output in ${ACTUAL})\n--- expected\n${want}\n--- actual\n${out}\n--- stderr\n${err}")
endif()
