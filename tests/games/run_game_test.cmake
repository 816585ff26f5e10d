# Runs the engine on one assembled game and compares its standard output with
# the expected file: the one runner of every test dravik_add_game_test()
# registers, so one normalisation rule serves them all.
#   cmake -DENGINE=... -DGAME=... -DEXPECTED=... -DACTUAL=... -DARGS=... [-DEXIT_CODE=n]
#         [-DEVENTS=file -DINJECTOR=library] [-DSAVE_DIR=dir] [-DRUNS=n]
#         [-DIMAGES="a.png;b.png" -DEXPECTED_DIR=... -DCOMPARE=<dravik_png_compare>]
#         [-DFRAMES="n:a.png;m:b.png" -DCAPTURE=<frame capture library>]
#         [-DEXPECTED_REPEAT=n] [-DWATCHDOG=watchdog.sh -DTIMEOUT=seconds]
#         -P run_game_test.cmake
# Every run must exit with EXIT_CODE (0 when not given). With -DEVENTS=file
# -DINJECTOR=library the engine runs with the event injector preloaded, which
# feeds the window the input events the file scripts. With SAVE_DIR the
# game's save area ($XDG_DATA_HOME) is that folder, emptied first. The game
# is played RUNS times in a row (1 when not given) and the output of all runs,
# one after the other, is what is compared. With IMAGES, each named PNG the
# game saved under SAVE_DIR must match the file of that name in EXPECTED_DIR
# within COMPARE's tolerance. With EXPECTED_REPEAT the output must be the
# expected file that many times over (a program that plays the game several
# times in one process). With FRAMES (and SAVE_DIR) the frame capture library
# is preloaded and writes the n-th presented frame to SAVE_DIR/frames/a.png.
# With WATCHDOG, each run may use TIMEOUT seconds of processor time on the
# engine's main thread (60 when not given) and the runs together four times
# TIMEOUT by the clock: a run past either is ended by the watchdog, which
# prints the stack of every thread of the engine into the test's output
# first. The test's own limit must leave room for that dump.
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
if(DEFINED IMAGES)
  foreach(var SAVE_DIR EXPECTED_DIR COMPARE)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "run_game_test: IMAGES needs ${var}")
    endif()
  endforeach()
endif()
if(NOT DEFINED EXIT_CODE)
  set(EXIT_CODE 0)
endif()
if(NOT DEFINED RUNS)
  set(RUNS 1)
endif()

# Loads a library of the harness into the engine ahead of everything else.
# Under the watchdog only the engine gets it (WATCHDOG_PRELOAD), not the
# shell and the tools that watch it.
function(preload library)
  set(variable LD_PRELOAD)
  if(WATCHDOG)
    set(variable WATCHDOG_PRELOAD)
  endif()
  if("$ENV{${variable}}" STREQUAL "")
    set(ENV{${variable}} ${library})
  else()
    set(ENV{${variable}} "$ENV{${variable}}:${library}")
  endif()
  # A sanitizer build checks that its runtime is the first library loaded;
  # the preloaded one comes before it.
  if("$ENV{ASAN_OPTIONS}" STREQUAL "")
    set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0")
  elseif(NOT "$ENV{ASAN_OPTIONS}" MATCHES "verify_asan_link_order")
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
  endif()
endfunction()

if(DEFINED EVENTS)
  if(NOT EXISTS ${EVENTS} OR NOT EXISTS ${INJECTOR})
    message(FATAL_ERROR "run_game_test: events file ${EVENTS} or injector ${INJECTOR} missing")
  endif()
  set(ENV{DRAVIK_TEST_EVENTS} ${EVENTS})
  preload(${INJECTOR})
endif()
if(DEFINED SAVE_DIR)
  # Files and images of an earlier run must not pass for this run's.
  file(REMOVE_RECURSE ${SAVE_DIR})
  file(MAKE_DIRECTORY ${SAVE_DIR})
  set(ENV{XDG_DATA_HOME} ${SAVE_DIR})
endif()
if(DEFINED FRAMES)
  if(NOT DEFINED SAVE_DIR OR NOT EXISTS ${CAPTURE})
    message(FATAL_ERROR "run_game_test: FRAMES needs SAVE_DIR and the capture library ${CAPTURE}")
  endif()
  file(MAKE_DIRECTORY ${SAVE_DIR}/frames)
  string(REPLACE ";" " " frame_words "${FRAMES}")
  set(ENV{DRAVIK_TEST_FRAMES} "${frame_words}")
  set(ENV{DRAVIK_TEST_FRAMES_DIR} ${SAVE_DIR}/frames)
  preload(${CAPTURE})
endif()

# What the engine prints, less what differs between runs and checkouts.
function(normalise_output text out_var)
  string(REPLACE "\r\n" "\n" text "${text}")
  # Object preparation reports how long it took; the figure varies per run.
  string(REGEX REPLACE "Collision Event time\\(microsecs\\)=[0-9-]+\n" "" text "${text}")
  # The frame-rate statistics depend on the machine once frames are counted.
  string(REGEX REPLACE "minFPS, maxFPS, avgFPS\n-?[0-9]+, -?[0-9]+, -?[0-9]+\n"
    "minFPS, maxFPS, avgFPS\n<figures>\n" text "${text}")
  # A non-blocking connect traces its handshake with times and the number
  # of bytes waiting at each frame's look, which vary per run.
  string(REGEX REPLACE "\nhandshake [^\n]*" "" text "${text}")
  # Paths the engine reports (refused file names) name the build tree, which
  # differs between checkouts.
  get_filename_component(game_dir ${GAME} DIRECTORY)
  get_filename_component(games_dir ${game_dir} DIRECTORY)
  string(REPLACE "${games_dir}" "<games>" text "${text}")
  # Files the engine writes beside itself (Steam's app id file) name its folder.
  get_filename_component(engine_dir ${ENGINE} DIRECTORY)
  string(REPLACE "${engine_dir}/" "<engine>/" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 60)
endif()
string(TIMESTAMP started "%s" UTC)
math(EXPR deadline "${started} + ${TIMEOUT} * 4")

set(all "")
foreach(run RANGE 1 ${RUNS})
  set(limit "")
  if(PRLIMIT)
    set(limit ${PRLIMIT} --as=${ADDRESS_SPACE} --)
  endif()
  set(watch "")
  if(WATCHDOG)
    string(TIMESTAMP now "%s" UTC)
    math(EXPR left "${deadline} - ${now}")
    if(left LESS 1)
      set(left 1)
    endif()
    set(watch bash ${WATCHDOG} --wall ${left} ${TIMEOUT})
  endif()
  execute_process(
    COMMAND ${watch} ${limit} ${ENGINE} -game ${GAME} ${ARGS}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  normalise_output("${out}" out)
  string(APPEND all "${out}")
  if(NOT rc EQUAL EXIT_CODE)
    file(WRITE ${ACTUAL} "${all}")
    set(what "engine exited with ${rc}, not ${EXIT_CODE}")
    if(WATCHDOG AND rc EQUAL 124 AND err MATCHES "=== watchdog: ")
      set(what "engine past the test's limit of ${TIMEOUT}s (stack dump in stderr)")
    endif()
    message(FATAL_ERROR "run ${run}: ${what}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
file(WRITE ${ACTUAL} "${all}")
file(READ ${EXPECTED} want)
string(REPLACE "\r\n" "\n" want "${want}")
if(DEFINED EXPECTED_REPEAT)
  string(REPEAT "${want}" ${EXPECTED_REPEAT} want)
endif()
if(NOT all STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output in ${ACTUAL})\n--- expected\n${want}\n--- actual\n${all}\n--- stderr\n${err}")
endif()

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
