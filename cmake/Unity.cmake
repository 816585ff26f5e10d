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
# Files of a batch share one scope, and which files share a batch follows
# from the sorted file list of the target: a new file shifts every batch
# after it. So every file compiles in any company: the file-local names
# (anonymous-namespace tables, helpers and types, file-scope macros) of a
# library's files, and of a test folder's, are unique in it, which a
# check holds in every tree (cmake/check_file_locals.py, below): a clash is
# reported by file, whatever the batches. CI builds the sanitizer and
# optimised trees batched; DRAVIK_UNITY=ON bash scripts/build.sh test shows
# the compiler's own report before a push.
if(DRAVIK_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  # GCC takes every file a batch includes for a header, and warns of a type
  # of external linkage built on one of the anonymous namespace (a test
  # derived from a file-local fixture): in a header that is two types under
  # one name, in a batch it is one file compiled once. The file-by-file
  # trees keep the warning.
  add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
  if(NOT CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  endif()
endif()

# The check of the file-local names (check_file_locals.py), run in every tree
# after the sources change, so that a clash shows before a batched tree meets
# it.
function(dravik_add_file_locals_check)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  file(GLOB_RECURSE local_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
       ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tools/*.cpp
       ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h)
  set(stamp ${CMAKE_BINARY_DIR}/locals/locals.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locals
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/check_file_locals.py --root ${CMAKE_SOURCE_DIR} --stamp
            ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/check_file_locals.py ${local_sources}
    COMMENT "Checking that file-local names are unique in each target"
    VERBATIM)
  add_custom_target(check_file_locals ALL DEPENDS ${stamp})
endfunction()
