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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${_env}" TIMEOUT 300)
endfunction()
