cmake_minimum_required(VERSION 3.25)
# Configures a fresh build tree of SOURCE in TREE twice and fails when the second configure
# changed a file that decides what is compiled or linked: the flags, link lines and build rules
# of every target.
file(REMOVE_RECURSE "${TREE}")

function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${TREE}" -G "${GENERATOR}"
                          -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DVORLAP_BENCH=OFF
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configure failed:\n${output}")
  endif()
endfunction()

function(fingerprints out)
  file(GLOB_RECURSE files RELATIVE "${TREE}" "${TREE}/*flags.make" "${TREE}/*link.txt" "${TREE}/*build.make"
       "${TREE}/build.ninja")
  list(SORT files)
  set(sums)
  foreach(f IN LISTS files)
    file(SHA256 "${TREE}/${f}" sum)
    list(APPEND sums "${f}=${sum}")
  endforeach()
  set(${out} "${sums}" PARENT_SCOPE)
endfunction()

configure()
fingerprints(first)
list(LENGTH first count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} build files found in ${TREE}")
endif()
configure()
fingerprints(second)
set(changed)
foreach(entry IN LISTS first)
  if(NOT entry IN_LIST second)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    list(APPEND changed "${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${TREE}")
if(changed)
  list(JOIN changed "\n  " text)
  message(FATAL_ERROR "the second configure changed:\n  ${text}")
endif()
message(STATUS "${count} build files unchanged by the second configure")
