# The suite's libraries, bottom up: the one place that names them.
#
# Each row is "<directory>|<target>|<file name>": the directory that holds
# the library (its CMakeLists.txt calls qd_add_library with the target), the
# CMake target, and the file name the library ships under (".so" added).
# The top-level build adds the directories in this order, qd_add_library
# takes the file name from here, and bench/, examples/, fuzz/ and the
# installed package loop over the libraries actually defined (the global
# property QD_LIBRARIES), so no other file repeats this list.
#
# Which library links which is fixed here too, by the DEPS each directory
# passes to qd_add_library: qdutils links nothing of ours; qdvxpcore,
# qdwsm and qdhwrG718 link qdutils; qdunicode links nothing of ours;
# qdkyt links qdutils, qdvxpcore, qdwsm and qdunicode; each binding links
# the library it wraps.
set(QD_LIBRARY_TABLE
  "utils|qdutils|libqdutils"
  "vxpcore|qdvxpcore|libqdvxpcore"
  "unicode|qdunicode|libqdunicode"
  "wsm|qdwsm|libqdwsm"
  "kyt|qdkyt|libqdkyt"
  "hwr|qdhwrG718|qdhwrG718"
  "jni/kyt|qdkytjni|libqdkytjni"
  "jni/wsm|qdwsmjni|libqdwsmjni"
  "jni/jpo|qdjpojni|libqdjpojni"
  "jni/namesutil|qdnamesutiljni|libqdnamesutiljni")

# qd_library_row(<target> <dir-var> <file-var>): the row of a target.
function(qd_library_row target dir_var file_var)
  foreach(row ${QD_LIBRARY_TABLE})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 1 t)
    if(t STREQUAL target)
      list(GET fields 0 d)
      list(GET fields 2 f)
      set(${dir_var} ${d} PARENT_SCOPE)
      set(${file_var} ${f} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Library ${target} is not in QD_LIBRARY_TABLE (cmake/QdLibraries.cmake)")
endfunction()

# qd_library_directories(<var>): the library directories, bottom up.
function(qd_library_directories var)
  set(dirs "")
  foreach(row ${QD_LIBRARY_TABLE})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 d)
    list(APPEND dirs ${d})
  endforeach()
  set(${var} ${dirs} PARENT_SCOPE)
endfunction()

# qd_defined_libraries(<var>): the targets qd_add_library has made so far.
function(qd_defined_libraries var)
  get_property(libs GLOBAL PROPERTY QD_LIBRARIES)
  set(${var} ${libs} PARENT_SCOPE)
endfunction()

# qd_cpp_libraries(<var>): the defined libraries a C++ program links, that
# is all but the Java bindings (they serve a Java host, and the address
# binding leaves libpostal's symbols to the process that loads it).
function(qd_cpp_libraries var)
  get_property(libs GLOBAL PROPERTY QD_LIBRARIES)
  set(cpp_libs "")
  foreach(lib ${libs})
    get_target_property(label ${lib} QD_LABEL)
    if(NOT label STREQUAL "jni")
      list(APPEND cpp_libs ${lib})
    endif()
  endforeach()
  set(${var} ${cpp_libs} PARENT_SCOPE)
endfunction()
