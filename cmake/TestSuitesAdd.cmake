# Run by CTest as it starts (cmake/TestSuites.cmake): adds one test per
# GoogleTest suite of one program. The program's list of cases is kept
# beside it and read again only when the program is newer.

if(NOT EXISTS "${suites_program}")
  # Not built: a test that fails and says so, rather than none at all.
  add_test("${suites_target}.NOT_BUILT" "${suites_target}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${suites_list_file}" OR "${suites_program}" IS_NEWER_THAN "${suites_list_file}")
  execute_process(COMMAND "${suites_program}" --gtest_list_tests
    WORKING_DIRECTORY "${suites_directory}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    # A program that cannot list its cases runs whole, so that its failure
    # shows as a failed test with its output.
    add_test("${suites_target}.LIST_FAILED" "${suites_program}")
    set_tests_properties("${suites_target}.LIST_FAILED" PROPERTIES
      WORKING_DIRECTORY "${suites_directory}" ENVIRONMENT "${suites_environment}")
    return()
  endif()
  file(WRITE "${suites_list_file}" "${listing}")
endif()

file(STRINGS "${suites_list_file}" lines)
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with its dot (a typed
  # or parameterised one adds a comment after it); its cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${suites_target}.${suite}")
    add_test("${name}" "${suites_program}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES
      WORKING_DIRECTORY "${suites_directory}"
      TIMEOUT "${suites_timeout}"
      SKIP_RETURN_CODE 77)
    if(suites_environment)
      set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${suites_environment}")
    endif()
    if(suites_labels)
      set_tests_properties("${name}" PROPERTIES LABELS "${suites_labels}")
    endif()
  endif()
endforeach()
