# The engine's subsystem libraries and how programs link them.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# dravik_add_subsystem(name): every .cpp/.c under src/<name>/ (sub-folders
# included) becomes the static library dravik_<name>. src/app/main.cpp is the
# program entry and belongs to the executable alone.
function(dravik_add_subsystem name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.c)
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT sources)
    message(FATAL_ERROR "src/${name}/ has no sources")
  endif()
  add_library(dravik_${name} STATIC ${sources})
  target_include_directories(dravik_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(dravik_${name} PUBLIC dravik_deps)
endfunction()

# Declares each library's uses after checking that every use points down the
# layer order.
function(dravik_declare_layers)
  set(below "")
  foreach(sub IN LISTS DRAVIK_LAYERS)
    foreach(dep IN LISTS DRAVIK_USES_${sub})
      if(NOT dep IN_LIST below)
        message(FATAL_ERROR "Layers.cmake: ${sub} declares a use of ${dep}, which is not below it "
                            "(order: ${DRAVIK_LAYERS})")
      endif()
      target_link_libraries(dravik_${sub} PUBLIC dravik_${dep})
    endforeach()
    list(APPEND below ${sub})
  endforeach()
endfunction()

# dravik_layer_closure(<out> <sub>...): the given subsystems and every one
# they use, directly or not, as dravik_<name> targets in layer order.
function(dravik_layer_closure out)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo sub)
    if(sub IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${sub})
    list(APPEND todo ${DRAVIK_USES_${sub}})
  endwhile()
  set(result "")
  foreach(sub IN LISTS DRAVIK_LAYERS)
    if(sub IN_LIST seen)
      list(APPEND result dravik_${sub})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# dravik_link_engine(<target> <sub>...): links <target> with the given
# subsystems and what they use. With the layer check on, the declared graph
# alone resolves the link; with it off, every engine library is linked as one
# group that the linker scans again, so calls that do not follow the layer
# order still resolve.
function(dravik_link_engine target)
  dravik_layer_closure(libs ${ARGN})
  if(DRAVIK_CHECK_LAYERS)
    target_link_libraries(${target} PRIVATE ${libs})
  else()
    dravik_layer_closure(all ${DRAVIK_LAYERS})
    list(JOIN all "," group)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
endfunction()

# dravik_link_whole(<target> <sub>...): links every object of the given
# subsystems and of what they use, so an unresolved reference anywhere in
# them fails the link, not only one in the objects the program happens to
# call.
function(dravik_link_whole target)
  dravik_layer_closure(libs ${ARGN})
  # Name only the libraries no other one given here uses: the rest reach the
  # link through them, and a library named twice would be loaded twice.
  set(tops "")
  foreach(sub IN LISTS ARGN)
    set(others ${ARGN})
    list(REMOVE_ITEM others ${sub})
    set(used FALSE)
    foreach(other IN LISTS others)
      dravik_layer_closure(reach ${other})
      if(dravik_${sub} IN_LIST reach)
        set(used TRUE)
      endif()
    endforeach()
    if(NOT used)
      list(APPEND tops dravik_${sub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES tops)
  list(JOIN tops "," named)
  list(JOIN libs "," whole)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${named}>")
  # What the named libraries use is linked whole as well.
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${whole}")
endfunction()

# Builds the layer check: after the libraries and the program are built, every
# symbol a library leaves undefined must be defined by the library itself, by
# a library it uses (directly or not) or outside the project, the program
# must hold no weak reference of the project's own, and every free function a
# library exports must be named somewhere besides its declaration.
function(dravik_add_layer_check program)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(manifest "")
  set(targets "")
  foreach(sub IN LISTS DRAVIK_LAYERS)
    list(JOIN DRAVIK_USES_${sub} " " uses)
    string(APPEND manifest "lib ${sub} $<TARGET_FILE:dravik_${sub}> ${uses}\n")
    list(APPEND targets dravik_${sub})
  endforeach()
  string(APPEND manifest "program $<TARGET_FILE:${program}>\n")
  set(manifest_file ${CMAKE_BINARY_DIR}/layers/manifest.txt)
  file(GENERATE OUTPUT ${manifest_file} CONTENT "${manifest}")
  set(check Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/check_layers.py --nm ${CMAKE_NM}
            --manifest ${manifest_file})
  # The libraries are checked apart from the program, so that their report
  # comes even when a use up the layers breaks the program's link.
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers/libraries.stamp
    COMMAND ${check} --part libraries --stamp ${CMAKE_BINARY_DIR}/layers/libraries.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/check_layers.py ${manifest_file} ${targets}
    COMMENT "Checking the layers of the engine's libraries"
    VERBATIM)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers/program.stamp
    COMMAND ${check} --part program --stamp ${CMAKE_BINARY_DIR}/layers/program.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/check_layers.py ${manifest_file} ${program}
    COMMENT "Checking ${program} for weak references"
    VERBATIM)
  # Includes are checked from the sources: a header of constants or inline
  # code crosses the layers without leaving a symbol behind.
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
       ${CMAKE_SOURCE_DIR}/src/*.inc)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers/includes.stamp
    COMMAND ${check} --part includes --src ${CMAKE_SOURCE_DIR}/src --stamp ${CMAKE_BINARY_DIR}/layers/includes.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/check_layers.py ${manifest_file} ${layer_sources}
    COMMENT "Checking the includes of the engine's libraries"
    VERBATIM)
  # A free function a library exports and nothing names but its declaration
  # and definition is dead: the sources of the tests, tools and benchmarks
  # count as names, since they build on the same libraries.
  file(GLOB_RECURSE export_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp
       ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h
       ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers/exports.stamp
    COMMAND ${check} --part exports --src ${CMAKE_SOURCE_DIR}/src --roots ${CMAKE_SOURCE_DIR}/tests
            ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/bench --stamp ${CMAKE_BINARY_DIR}/layers/exports.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/check_layers.py ${manifest_file} ${targets} ${layer_sources} ${export_sources}
    COMMENT "Checking the engine's libraries for exported functions nothing names"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers/libraries.stamp
                                             ${CMAKE_BINARY_DIR}/layers/includes.stamp
                                             ${CMAKE_BINARY_DIR}/layers/exports.stamp)
  add_custom_target(check_layers_program ALL DEPENDS ${CMAKE_BINARY_DIR}/layers/program.stamp)
endfunction()
