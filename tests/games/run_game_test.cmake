# Runs the engine on one assembled game and compares its standard output with
# the expected file. Invoked by the CTest tests of dravik_add_game_test().
#   cmake -DENGINE=... -DGAME=... -DEXPECTED=... -DACTUAL=... -DARGS=... [-DEXIT_CODE=n]
#         -P run_game_test.cmake
# The engine must exit with EXIT_CODE (0 when not given). With -DEVENTS=file
# -DINJECTOR=library the engine runs with the event injector preloaded, which
# feeds the window the input events the file scripts.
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

if(DEFINED EVENTS)
  if(NOT EXISTS ${EVENTS} OR NOT EXISTS ${INJECTOR})
    message(FATAL_ERROR "run_game_test: events file ${EVENTS} or injector ${INJECTOR} missing")
  endif()
  set(ENV{DRAVIK_TEST_EVENTS} ${EVENTS})
  set(ENV{LD_PRELOAD} ${INJECTOR})
  # A sanitizer build checks that its runtime is the first library loaded;
  # the preloaded injector comes before it.
  if("$ENV{ASAN_OPTIONS}" STREQUAL "")
    set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0")
  else()
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
  endif()
endif()

execute_process(
  COMMAND ${ENGINE} -game ${GAME} ${ARGS}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" out "${out}")
# Object preparation reports how long it took; the figure varies per run.
string(REGEX REPLACE "Collision Event time\\(microsecs\\)=[0-9-]+\n" "" out "${out}")
# Paths the engine reports (refused file names) name the build tree, which
# differs between checkouts.
get_filename_component(game_dir ${GAME} DIRECTORY)
get_filename_component(games_dir ${game_dir} DIRECTORY)
string(REPLACE "${games_dir}" "<games>" out "${out}")
# Files the engine writes beside itself (Steam's app id file) name its folder.
get_filename_component(engine_dir ${ENGINE} DIRECTORY)
string(REPLACE "${engine_dir}/" "<engine>/" out "${out}")
file(WRITE ${ACTUAL} "${out}")
file(READ ${EXPECTED} want)
string(REPLACE "\r\n" "\n" want "${want}")

if(NOT DEFINED EXIT_CODE)
  set(EXIT_CODE 0)
endif()
if(NOT rc EQUAL EXIT_CODE)
  message(FATAL_ERROR "engine exited with ${rc}, not ${EXIT_CODE}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output in ${ACTUAL})\n--- expected\n${want}\n--- actual\n${out}\n--- stderr\n${err}")
endif()
