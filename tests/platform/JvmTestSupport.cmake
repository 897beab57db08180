# The Java VM of a test program, shared by the platform and game tests: the Java classes they run
# against (the desktop platform services and probes), the VM environment with its main, and the
# settings each such test runs under. Included by every test folder that needs it.
include_guard(GLOBAL)

set(_here ${CMAKE_CURRENT_LIST_DIR})
add_jar(vorlap_platform_test_java
  SOURCES
    ${PROJECT_SOURCE_DIR}/host/java/com/sdk/sns_bridge.java
    ${PROJECT_SOURCE_DIR}/host/java/com/pay/tocpp/tocpp.java
    ${_here}/java/com/vorlap/test/JavaProbe.java
    ${_here}/java/com/vorlap/test/NativeLoader.java
  OUTPUT_NAME vorlap-platform-test)
get_target_property(_jar vorlap_platform_test_java JAR_FILE)

# A class path with the probes only: the platform's own classes absent.
add_jar(vorlap_probe_only_java
  SOURCES
    ${_here}/java/com/vorlap/test/JavaProbe.java
    ${_here}/java/com/vorlap/test/NativeLoader.java
  OUTPUT_NAME vorlap-probe-only)
get_target_property(_probe_jar vorlap_probe_only_java JAR_FILE)

add_library(vorlap_jvm_test_support STATIC ${_here}/JvmTestEnvironment.cpp)
target_include_directories(vorlap_jvm_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vorlap_jvm_test_support PUBLIC engine_platform GTest::gtest JNI::JNI JNI::JVM)
add_dependencies(vorlap_jvm_test_support vorlap_platform_test_java vorlap_probe_only_java)
# A main that makes the VM before the tests, for programs that need nothing else.
add_library(vorlap_jvm_test_main STATIC ${_here}/JvmTestMain.cpp)
target_link_libraries(vorlap_jvm_test_main PUBLIC vorlap_jvm_test_support)

# The sanitizer build leaves the JVM's own fault signals to the JVM. SpiderMonkey, when it runs in
# the same process, installs fault handlers too: the JDK's signal chaining keeps both working.
get_filename_component(_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
get_filename_component(_jsig ${_jvm_dir}/../libjsig.so ABSOLUTE)
set(_preload ${_jsig})
if(VORLAP_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(_preload "${_asan} ${_jsig}")
endif()
set(_common
  "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"
  "LD_PRELOAD=${_preload}")
set(VORLAP_JVM_TEST_ENVIRONMENT "VORLAP_TEST_CLASSPATH=${_jar}" ${_common} CACHE INTERNAL "")
set(VORLAP_JVM_TEST_ENVIRONMENT_WITHOUT_PLATFORM "VORLAP_TEST_CLASSPATH=${_probe_jar}" ${_common} CACHE INTERNAL "")
