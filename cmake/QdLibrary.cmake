# Helpers that give every library of the suite the same shape.
#
# qd_add_library(<target> [DEPS <targets...>] [PRIVATE_LIBS <libs...>])
#   Compiles every source under ./src once into an object library and makes
#   from it the shipped shared library <target> (file name and directory
#   from cmake/QdLibraries.cmake) and a static twin <target>_static that
#   tests, fuzz targets and benchmarks link.
#   DEPS are other libraries of the suite; PRIVATE_LIBS outside ones.
#   Callers of the shared library and of the static twin see ./include only;
#   <target>_internal adds ./src and the generated headers, for the
#   library's own tests, fuzz targets and benchmarks.
#   Files under ./cmake/*.cmake are included afterwards: a concern that needs
#   generated sources (tables built from Unicode data) adds them there.
#   Each library is recorded in the global property QD_LIBRARIES, with its
#   label (its directory's first component) and DEPS as target properties
#   QD_LABEL and QD_DEPS.
#
# qd_add_test_suite(<label> [LIBS <targets...>] [EXTRA <targets...>]
#                   [PROGRAMS <concern>...] [APART <folder>...]
#                   [REFERENCE_TESTS <gtest filter>])
#   Builds the test sources under ./tests into <label>_tests, linked with the
#   static twins of LIBS, the internals of this directory's library and the
#   test support library, and registers each GoogleTest case with CTest
#   under the label (sources under tests/<concern>/modules/ are left out:
#   they are libraries that tests load at run time). Each concern named in PROGRAMS (a folder tests/<concern>/)
#   gets a program of its own, <label>_<concern>_tests, under the same label
#   (a deeper folder such as a/b gives <label>_a_b_tests).
#   Each folder named in APART (a path below tests/) is left out as well: the
#   directory builds the programs there itself (a comparison that needs the
#   C library's <regex.h>, which no program with the suite's regex may see).
#   Cases matching REFERENCE_TESTS (slow comparisons with an outside
#   program) carry the second label "reference", so `ctest -LE reference`
#   is a quick local run. EXTRA are further link targets such as ICU.
#   Test code is compiled without optimisation (the libraries keep theirs).

include(${CMAKE_CURRENT_LIST_DIR}/QdLibraries.cmake)

function(qd_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_LIBS" ${ARGN})
  qd_library_row(${name} dir file_name)
  string(REGEX REPLACE "/.*" "" label "${dir}")

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR}/generated)
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name}_obj PRIVATE ${upper}_BUILDING=1)
  target_link_libraries(${name}_obj PUBLIC ${name}_headers PRIVATE ${ARG_PRIVATE_LIBS} Threads::Threads)

  # Header-only view of the library: its public headers and those of DEPS.
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(${name}_headers INTERFACE ${dep}_headers)
  endforeach()

  # The library's internals, for its own tests, fuzz targets and benchmarks.
  add_library(${name}_internal INTERFACE)
  target_include_directories(${name}_internal INTERFACE
    ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR}/generated)

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include/qd>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_LIBS} Threads::Threads)
  string(REGEX REPLACE "^lib" "" output_name "${file_name}")
  if(output_name STREQUAL file_name)
    set_target_properties(${name} PROPERTIES PREFIX "")
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output_name}
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    QD_LABEL ${label} QD_DEPS "${ARG_DEPS}")

  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_obj>)
  set(static_deps "")
  foreach(dep ${ARG_DEPS})
    list(APPEND static_deps ${dep}_static)
  endforeach()
  target_link_libraries(${name}_static PUBLIC ${name}_headers ${static_deps}
                        ${ARG_PRIVATE_LIBS} Threads::Threads)

  set_property(GLOBAL APPEND PROPERTY QD_LIBRARIES ${name})
  set(QD_DIRECTORY_LIBRARY ${name} PARENT_SCOPE)

  file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/*.cmake)
  foreach(fragment ${fragments})
    include(${fragment})
  endforeach()

  if(COMMAND qd_install_library)
    qd_install_library(${name})
  endif()
  if(QD_BUILD_TESTS AND COMMAND qd_add_export_check)
    qd_add_export_check(${name})
  endif()
endfunction()

# qd_configure_test_program(<exe> [SUITE_REGEX]): settings every test
# program of the suite shares. SUITE_REGEX: the program includes the suite's
# own regular-expression header, whose regex_t and REG_* clash with the C
# library's <regex.h>; GoogleTest then must not include the latter (it only
# serves GoogleTest's regex matchers and death-test messages). Programs
# without it keep GoogleTest's default, as the prebuilt GoogleTest library
# lays out its regex class by it.
function(qd_configure_test_program exe)
  cmake_parse_arguments(ARG "SUITE_REGEX" "" "" ${ARGN})
  target_link_libraries(${exe} PRIVATE qdtestsupport GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${exe} PRIVATE QD_UNICODE_DATA_DIR="${QD_UNICODE_DATA_DIR}")
  if(ARG_SUITE_REGEX)
    target_compile_definitions(${exe} PRIVATE GTEST_HAS_POSIX_RE=0)
  endif()
  # Test code builds fast; what it tests is optimised in the libraries.
  target_compile_options(${exe} PRIVATE -O0)
endfunction()

# qd_library_closure(<var> <targets...>): the targets with all their DEPS.
function(qd_library_closure var)
  set(closure "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(deps ${lib} QD_DEPS)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${var} ${closure} PARENT_SCOPE)
endfunction()

function(qd_add_test_suite label)
  if(NOT QD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "REFERENCE_TESTS" "LIBS;EXTRA;PROGRAMS;APART" ${ARGN})
  # One program per concern named in PROGRAMS, the rest in <label>_tests;
  # each entry is "<program>|<source>|<source>...".
  file(GLOB_RECURSE rest CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  # tests/<concern>/modules/ holds libraries that tests load at run time.
  list(FILTER rest EXCLUDE REGEX "/tests/[^/]+/modules/")
  foreach(folder ${ARG_APART})
    list(FILTER rest EXCLUDE REGEX "/tests/${folder}/")
  endforeach()
  set(programs "")
  foreach(concern ${ARG_PROGRAMS})
    file(GLOB_RECURSE concern_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/${concern}/*.cpp)
    list(REMOVE_ITEM rest ${concern_srcs})
    string(REPLACE ";" "|" concern_srcs "${concern_srcs}")
    # A concern may lie deeper (ja_analyzer/separators): its program is
    # named with "_" for "/".
    string(REPLACE "/" "_" concern_name "${concern}")
    list(APPEND programs "${label}_${concern_name}_tests|${concern_srcs}")
  endforeach()
  string(REPLACE ";" "|" rest "${rest}")
  list(PREPEND programs "${label}_tests|${rest}")

  qd_library_closure(closure ${ARG_LIBS})
  set(regex_flag "")
  if(qdvxpcore IN_LIST closure)
    set(regex_flag SUITE_REGEX)
  endif()
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${lib}_static)
  endforeach()
  if(QD_DIRECTORY_LIBRARY)
    list(APPEND libs ${QD_DIRECTORY_LIBRARY}_internal)
  endif()

  foreach(program ${programs})
    string(REPLACE "|" ";" fields "${program}")
    list(POP_FRONT fields exe)
    if(NOT fields)
      continue()
    endif()
    add_executable(${exe} ${fields})
    target_link_libraries(${exe} PRIVATE ${libs} ${ARG_EXTRA})
    target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_definitions(${exe} PRIVATE
      QD_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    qd_configure_test_program(${exe} ${regex_flag})
    if(ARG_REFERENCE_TESTS)
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        TEST_FILTER "-${ARG_REFERENCE_TESTS}"
        PROPERTIES LABELS ${label})
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        TEST_FILTER "${ARG_REFERENCE_TESTS}"
        TEST_LIST ${exe}_reference_tests)
      # The discovery cannot pass a list of labels through, so a script of
      # our own, read after the discovered tests, sets both.
      set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_reference_labels.cmake)
      file(WRITE ${labels_script}
           "if(${exe}_reference_tests)\n"
           "  set_tests_properties(\${${exe}_reference_tests} PROPERTIES LABELS \"${label};reference\")\n"
           "endif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
    else()
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS ${label})
    endif()
  endforeach()
endfunction()
