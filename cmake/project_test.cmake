# add_project_test(NAME SOURCES... LIBS libs...)
# One GoogleTest executable, kept out of bin/ so that bin/ holds only the programs.
function(add_project_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TEST_DATA_DIR=${DATA_OUTPUT_DIR}"
    DISCOVERY_TIMEOUT 30)
endfunction()
