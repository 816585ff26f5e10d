# dravik_add_subsystem(name): every .cpp/.c under src/<name>/ (sub-folders
# included) becomes the object library dravik_<name>. src/app/main.cpp is the
# program entry and belongs to the executable alone.
function(dravik_add_subsystem name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.c)
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(dravik_${name} OBJECT ${sources})
  target_include_directories(dravik_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(dravik_${name} PUBLIC dravik_deps)
  set(DRAVIK_ENGINE_OBJECTS ${DRAVIK_ENGINE_OBJECTS} $<TARGET_OBJECTS:dravik_${name}> PARENT_SCOPE)
endfunction()
