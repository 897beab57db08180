# Builds the generated seed corpora (cmake -P): for every target, the files of sample/ and of its
# hand-written seeds that it reads, each as it is and as the project's packer packs it; and the
# control-byte seeds of resource_decode and pack_round_trip from the same files.
#   -DPACKER=<vorlap-pack> -DSEED_MAKER=<fuzz-seed-maker> -DSAMPLE=<sample folder>
#   -DSEEDS=<fuzz/seeds> -DOUT=<corpus folder>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(_staging ${OUT}/.staging)
set(_packed ${OUT}/.packed)

# Which files each parser target reads, by extension.
set(_tmx_map .tmx)
set(_property_list .plist)
set(_sprite_frames .plist)
set(_armature_data .xml)
set(_image_load .png)

set(_png_signature "89504e470d0a1a0a")
set(_all_sources "")
foreach(target tmx_map property_list sprite_frames armature_data image_load)
  file(GLOB_RECURSE _sample_files ${SAMPLE}/*${_${target}})
  file(GLOB _seed_files ${SEEDS}/${target}/*${_${target}})
  foreach(source ${_sample_files} ${_seed_files})
    # A hand-written seed that once crashed is replayed from fuzz/seeds itself, never packed.
    get_filename_component(_name ${source} NAME)
    if(_name MATCHES "^crash-")
      continue()
    endif()
    if(source MATCHES "^${SAMPLE}/")
      file(RELATIVE_PATH _relative ${SAMPLE} ${source})
      set(_relative sample/${_relative})
    else()
      file(RELATIVE_PATH _relative ${SEEDS} ${source})
      set(_relative seeds/${_relative})
    endif()
    string(REPLACE "/" "_" _flat ${_relative})
    configure_file(${source} ${OUT}/${target}/plain-${_flat} COPYONLY)
    # The packer takes only real PNG images.
    if(_${target} STREQUAL ".png")
      file(READ ${source} _head LIMIT 8 HEX)
      if(NOT _head STREQUAL _png_signature)
        continue()
      endif()
    endif()
    configure_file(${source} ${_staging}/${target}/${_flat} COPYONLY)
    list(APPEND _all_sources ${source})
  endforeach()
endforeach()

execute_process(COMMAND ${PACKER} ${_staging} ${_packed} RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "vorlap-pack could not pack the seeds (${_result})")
endif()
file(GLOB_RECURSE _packed_files RELATIVE ${_packed} ${_packed}/*)
foreach(packed ${_packed_files})
  string(REGEX MATCH "^[^/]+" _target ${packed})
  get_filename_component(_name ${packed} NAME)
  configure_file(${_packed}/${packed} ${OUT}/${_target}/packed-${_name} COPYONLY)
endforeach()

# Scripts are read by no parser target, but they are the package's commonest resource.
file(GLOB_RECURSE _scripts ${SAMPLE}/*.js)
list(APPEND _all_sources ${_scripts})
list(REMOVE_DUPLICATES _all_sources)
execute_process(COMMAND ${SEED_MAKER} ${OUT}/resource_decode ${OUT}/pack_round_trip ${_all_sources}
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "the seed maker failed (${_result})")
endif()
file(REMOVE_RECURSE ${_staging} ${_packed})
file(TOUCH ${OUT}/.made)
