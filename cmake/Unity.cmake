# Batched compilation (DRAVIK_UNITY): the sources of each target are compiled
# CMAKE_UNITY_BUILD_BATCH_SIZE at a time, as one translation unit that
# includes them, so the headers they share are read and instrumented once a
# batch rather than once a file. Most of the compiler's time on a file goes to
# its headers (a sanitizer tree spends about as long checking a file's syntax
# as compiling it), which makes the batched tree about three times cheaper.
# The ThreadSanitizer tree (build.sh tsan), only ever built to be tested,
# is batched; so are CI's sanitizer and optimised trees (DRAVIK_UNITY=ON in
# .ci/run). The trees engineers rebuild are compiled file by file unless they
# ask: a change to one file recompiles its whole batch.
#
# Files of a batch share one scope, so two files whose file-local names meet
# (an anonymous-namespace table or helper of the same name) cannot share a
# batch: all but one of them are compiled alone, listed below. Which files
# share a batch follows from the sorted file list of the target, so a new
# file shifts every batch after it and can bring two such files together: a
# clash then shows as a redefinition in Unity/unity_N_cxx.cxx, and the fix is
# another line here (or a name of its own for the helper). A file is alone
# too when it derives a test from a fixture of its anonymous namespace
# outside that namespace: included in a batch, GCC warns of the fixture's
# linkage (-Wsubobject-linkage), as it does for a header. CI builds the
# sanitizer and optimised trees batched; DRAVIK_UNITY=ON bash scripts/build.sh
# test shows the same errors before a push.
if(DRAVIK_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  if(NOT CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  endif()
endif()

# Files compiled alone in a batched tree, by the folder whose targets list
# them (paths from the source root).
set(DRAVIK_UNITY_ALONE_.
  src/audio/engine/voices.cpp
  src/audio/mixer/mixing.cpp
  src/audio/mixer/panning.cpp
  src/graphics/builtins/display_builtins.cpp
  src/graphics/builtins/primitive_builtins.cpp
  src/graphics/builtins/screen_builtins.cpp
  src/graphics/builtins/window_builtins.cpp
  src/graphics/d3d/d3d_builtins.cpp
  src/graphics/d3d/gpu_state_builtins.cpp
  src/graphics/d3d/matrix_builtins.cpp
  src/graphics/image/png_decode.cpp
  src/graphics/image/raw_image.cpp
  src/graphics/particles/particle_types.cpp
  src/graphics/state_manager.cpp
  src/graphics/surface.cpp
  src/graphics/texture_draw.cpp
  src/graphics/texture_page.cpp
  src/input/gesture.cpp
  src/input/gesture_single.cpp
  src/input/gesture_two_finger.cpp
  src/input/input_record.cpp
  src/input/input_state.cpp
  src/input/input_virtual.cpp
  src/net/service_stubs.cpp
  src/net/steam/steam_friends.cpp
  src/net/steam/steam_leaderboards.cpp
  src/net/steam/steam_stats.cpp
  src/net/steam/steam_storage.cpp
  src/net/steam/steam_ugc.cpp
  src/object_runtime/js_date.cpp
  src/object_runtime/js_date_calendar.cpp
  src/object_runtime/js_number_text.cpp
  src/object_runtime/js_object_ctor.cpp
  src/object_runtime/js_operators.cpp
  src/object_runtime/js_regexp.cpp
  src/physics/joints.cpp
  src/resources/code_chunks.cpp
  src/resources/font_chunk.cpp
  src/resources/options.cpp
  src/resources/room_layer_records.cpp
  src/resources/script.cpp
  src/resources/skeleton/skeleton_builtins.cpp
  src/resources/sprite_builtins.cpp
  src/resources/sprite_draw.cpp
  src/resources/text_draw.cpp
  src/resources/texture_group_chunks.cpp
  src/resources/timeline.cpp
  src/resources/vector_frame.cpp
  src/values/instance_collision.cpp
  src/values/instance_save.cpp
  src/values/object_base.cpp
  src/values/oriented_box.cpp
  src/values/temp_string.cpp
  src/values/value.cpp
  src/values/value_serial.cpp
  src/values/variable_names.cpp
  src/vm/bitwise.cpp
  src/vm/builtin_registry.cpp
  src/vm/builtin_variables.cpp
  src/vm/builtins/constants.cpp
  src/vm/builtins/variable_host.cpp
  src/vm/builtins/variables_instance.cpp
  src/vm/errors.cpp
  src/vm/stack_check.cpp
  src/world/instance_commands.cpp
  src/world/layer_instances.cpp
  src/world/motion_planning_step.cpp
  src/world/render_gui.cpp
  src/world/render_pass.cpp
  src/world/tile_builtins.cpp
  src/world/tilemap_draw.cpp)
set(DRAVIK_UNITY_ALONE_tests
  tests/audio/runtime_sounds_test.cpp
  tests/ds/http_test.cpp
  tests/graphics/primitives_test.cpp
  tests/graphics/pvrtc_test.cpp
  tests/graphics/render_target_test.cpp
  tests/graphics/surface_test.cpp
  tests/graphics/texture_page_test.cpp
  tests/net/services_test.cpp
  tests/net/steam_test.cpp
  tests/object_runtime/js_number_test.cpp
  tests/object_runtime/js_object_function_test.cpp
  tests/object_runtime/js_string_test.cpp
  tests/object_runtime/js_vm_key_test.cpp
  tests/object_runtime/object_selector_test.cpp
  tests/resources/sprite_record_test.cpp
  tests/resources/sprite_vector_test.cpp
  tests/resources/text_draw_test.cpp
  tests/resources/texture_group_chunks_test.cpp
  tests/resources/vector_draw_test.cpp
  tests/values/variables_test.cpp)
set(DRAVIK_UNITY_ALONE_tools "")

function(dravik_unity_exclusions)
  if(NOT DRAVIK_UNITY)
    return()
  endif()
  foreach(dir IN ITEMS . tests tools)
    set(files "")
    foreach(f IN LISTS DRAVIK_UNITY_ALONE_${dir})
      list(APPEND files ${CMAKE_SOURCE_DIR}/${f})
    endforeach()
    if(files)
      set_source_files_properties(${files} DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
