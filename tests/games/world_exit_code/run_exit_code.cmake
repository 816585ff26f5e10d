# Plays the game and checks its exit code and output:
#   cmake -DENGINE=... -DGAME=... -DEXPECTED=... -DACTUAL=... -DCODE=3 -P run_exit_code.cmake
execute_process(
  COMMAND ${ENGINE} -game ${GAME}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" out "${out}")
# Object preparation reports how long it took; the figure varies per run.
string(REGEX REPLACE "Collision Event time\\(microsecs\\)=[0-9-]+\n" "" out "${out}")
file(WRITE ${ACTUAL} "${out}")
file(READ ${EXPECTED} want)
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "engine exited with ${rc}, not ${CODE}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected\n${want}\n--- actual\n${out}")
endif()
