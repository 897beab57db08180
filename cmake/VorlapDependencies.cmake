# Every outside library comes from Debian's packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
# mozjs-102.pc names its header folder with "-isystem DIR". FindPkgConfig makes that an include
# folder of the imported target on the first configure of a build tree, and a compile option on
# every later one: the flags of every target using it changed, and the second build recompiled
# them all. The target gets the same split on every configure: folders as (system) include
# folders, everything else as compile options.
set(_mozjs_includes)
set(_mozjs_options)
set(_mozjs_folder_next FALSE)
foreach(_flag IN LISTS MOZJS_CFLAGS)
  if(_mozjs_folder_next)
    list(APPEND _mozjs_includes "${_flag}")
    set(_mozjs_folder_next FALSE)
  elseif(_flag STREQUAL "-isystem" OR _flag STREQUAL "-I")
    set(_mozjs_folder_next TRUE)
  elseif(_flag MATCHES "^-(isystem|I)(.+)$")
    list(APPEND _mozjs_includes "${CMAKE_MATCH_2}")
  else()
    list(APPEND _mozjs_options "${_flag}")
  endif()
endforeach()
set_target_properties(PkgConfig::MOZJS PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_mozjs_includes}"
  INTERFACE_COMPILE_OPTIONS "${_mozjs_options}")
pkg_check_modules(LZMA REQUIRED IMPORTED_TARGET liblzma)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
find_package(tinyxml2 CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)
