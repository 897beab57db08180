include(GoogleTest)

# vorlap_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...] [OWN_MAIN])
# One GoogleTest executable; each of its tests becomes one ctest entry.
# OWN_MAIN: the sources bring their own main (for a global environment such as the JVM).
function(vorlap_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(_env "VORLAP_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "VORLAP_BINARY_DIR=${PROJECT_BINARY_DIR}" ${T_ENVIRONMENT})
  # Parameterised suites name their cases with a name generator; NO_PRETTY_VALUES keeps the
  # printed parameter (raw bytes, addresses of strings) out of the ctest name.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
  # The discovery script splits list values into separate arguments, so a list given through
  # PROPERTIES keeps only its first entry. Set the labels and the environment on the discovered
  # tests instead, from a file that ctest reads after the discovered list.
  set(_env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${_env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${_env}]==] LABELS [==[${T_LABELS}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_env_file})
endfunction()
