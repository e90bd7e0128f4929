# qd_add_export_check(<target>)
#   Tests link the static twins, where visibility does not matter; this adds
#   a program linked against the shared library <target> alone that fails
#   when something its public headers export is hidden or missing in it:
#   at link time for an exported function or variable (naming it), when run
#   for a symbol of an exported class (looked up with dlsym). The program is
#   generated from the preprocessed public headers and the symbols of the
#   library's objects by tools/gen_export_check.py, and registered with CTest
#   as Exports.<target> under the library's label.
#   Called by qd_add_library from the library's directory.

function(qd_add_export_check name)
  get_target_property(label ${name} QD_LABEL)
  set(include_dir ${CMAKE_CURRENT_SOURCE_DIR}/include)
  file(GLOB headers LIST_DIRECTORIES false CONFIGURE_DEPENDS ${include_dir}/*)
  if(NOT headers)
    return()
  endif()

  # The public headers of every library below this one, which its headers
  # may include.
  qd_library_closure(closure ${name})
  list(REMOVE_ITEM closure ${name})
  set(dep_args "")
  set(dep_headers "")
  foreach(dep ${closure})
    get_target_property(dep_dir ${dep} SOURCE_DIR)
    list(APPEND dep_args --dep-include ${dep_dir}/include)
    file(GLOB more LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dep_dir}/include/*)
    list(APPEND dep_headers ${more})
  endforeach()
  # Public headers a library takes from outside its DEPS (the Korean
  # analyzer's framework headers): the target property
  # QD_EXTRA_PUBLIC_INCLUDES, set by the library's own cmake/ fragments.
  get_target_property(extra_includes ${name} QD_EXTRA_PUBLIC_INCLUDES)
  if(extra_includes)
    foreach(extra ${extra_includes})
      list(APPEND dep_args --dep-include ${extra})
      file(GLOB more LIST_DIRECTORIES false CONFIGURE_DEPENDS ${extra}/*)
      list(APPEND dep_headers ${more})
    endforeach()
  endif()

  set(program export_check_${name})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${program}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_export_check.py
            --cxx ${CMAKE_CXX_COMPILER} --nm ${CMAKE_NM} --library ${name}
            --soname $<TARGET_SONAME_FILE_NAME:${name}> --include ${include_dir} ${dep_args}
            --objects $<TARGET_FILE:${name}_static> --output ${source}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_export_check.py ${headers} ${dep_headers} ${name}_static
    COMMENT "Generating the export check of ${name}"
    VERBATIM)

  # The shared library only: never the static twin, never the internals.
  add_executable(${program} ${source})
  target_link_libraries(${program} PRIVATE ${name} ${CMAKE_DL_LIBS})
  # Symbols of exported classes are looked up at run time only: a library
  # that exports no free function would otherwise be dropped by --as-needed.
  target_link_options(${program} PRIVATE -Wl,--no-as-needed)
  # The program only takes addresses and looks names up: nothing to optimise.
  target_compile_options(${program} PRIVATE -O0)
  add_test(NAME Exports.${name} COMMAND ${program})
  set_tests_properties(Exports.${name} PROPERTIES LABELS ${label})
endfunction()
