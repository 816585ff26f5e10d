# The engine's libraries, lowest first. A library may use only libraries
# before it; a call upwards goes through a host table that app installs at
# start-up. Each library declares the libraries it calls itself (DRAVIK_USES_*);
# configuration stops on a use of a library at or above the user, so the
# declared graph has no cycle, and the layer check (check_layers.py) holds the
# built libraries to what is declared here.
set(DRAVIK_LAYERS
  platform values vm object_runtime ds graphics audio resources input physics net world debug app)

set(DRAVIK_USES_platform "")
set(DRAVIK_USES_values platform)
set(DRAVIK_USES_vm platform values)
set(DRAVIK_USES_object_runtime platform values vm)
set(DRAVIK_USES_ds platform values vm object_runtime)
set(DRAVIK_USES_graphics platform values vm ds)
set(DRAVIK_USES_audio platform values vm ds)
set(DRAVIK_USES_resources platform values vm object_runtime ds graphics audio)
set(DRAVIK_USES_input platform values vm ds graphics resources)
set(DRAVIK_USES_physics platform values vm ds graphics resources)
set(DRAVIK_USES_net platform values vm object_runtime ds graphics resources input)
set(DRAVIK_USES_world platform values vm ds graphics audio resources input physics)
set(DRAVIK_USES_debug platform values vm object_runtime ds graphics audio resources input net world)
# app wires every subsystem into the program at start-up.
set(DRAVIK_USES_app platform values vm object_runtime ds graphics audio resources input physics net world debug)

# A unit-test executable links the closure of its folder's library and of
# the libraries listed here (tests that drive a library through ones above it).
# Folders whose tests run with the program's own host wiring link app.
set(DRAVIK_TEST_USES_values app)
set(DRAVIK_TEST_USES_vm app)
set(DRAVIK_TEST_USES_ds app)
set(DRAVIK_TEST_USES_resources app)
set(DRAVIK_TEST_USES_world app)
