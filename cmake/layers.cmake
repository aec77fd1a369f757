# The layer checks: for every library target of src/, a source built with that target's include
# root and link interface includes one header of each target that is not below it, and Qt's
# <QWidget>. The CTest test layers.<target> builds these sources and passes only when each of
# them stops because its header is not found. The sources are not part of the normal build.

function(tolvo_add_layer_checks)
  get_property(layers GLOBAL PROPERTY TOLVO_LAYERS)
  set(names)
  foreach(entry ${layers})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 header)
    list(APPEND names ${name})
    set(header_of_${name} ${header})
  endforeach()

  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(keep_going -k 0)
  else()
    set(keep_going -k)
  endif()

  foreach(name ${names})
    # The targets below `name`: its link closure.
    set(below)
    set(todo ${name})
    while(todo)
      list(POP_FRONT todo t)
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(private ${t} LINK_LIBRARIES)
        list(APPEND links ${private})
      endif()
      foreach(l ${links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
        if(l IN_LIST names AND NOT l IN_LIST below)
          list(APPEND below ${l})
          list(APPEND todo ${l})
        endif()
      endforeach()
    endwhile()

    set(probe_dir ${PROJECT_BINARY_DIR}/layer_probes/${name})
    file(REMOVE_RECURSE ${probe_dir})
    set(probes)
    set(expected)
    foreach(other ${names})
      if(other STREQUAL name OR other IN_LIST below)
        continue()
      endif()
      list(APPEND expected ${header_of_${other}})
      file(WRITE ${probe_dir}/${other}.cpp "#include \"${header_of_${other}}\"\n")
      list(APPEND probes ${probe_dir}/${other}.cpp)
    endforeach()
    if(NOT name STREQUAL "tolvo_kit_qt")
      list(APPEND expected QWidget)
      file(WRITE ${probe_dir}/qt_widgets.cpp "#include <QWidget>\n")
      list(APPEND probes ${probe_dir}/qt_widgets.cpp)
    endif()

    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${probes})
    target_link_libraries(layer_probe_${name} PRIVATE ${name})
    add_test(NAME layers.${name}
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                     -DPROBE=layer_probe_${name} "-DKEEP_GOING=${keep_going}"
                     "-DEXPECTED=${expected}" -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake)
    # The checks run the build tool in the build tree: one at a time.
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK tolvo_build_tree)
  endforeach()
endfunction()
