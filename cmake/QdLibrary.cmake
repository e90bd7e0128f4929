# Helpers that give every library of the suite the same shape.
#
# qd_add_library(<name> [DEPS <libs...>] [PRIVATE_LIBS <libs...>])
#   Compiles every source under ./src once into an object library and makes
#   from it the shipped shared library <name> and a static twin
#   <name>_static. Tests link the static twin so that they can reach internal
#   (hidden) functions; callers and examples link the shared library.
#   DEPS are other libraries of the suite (by their shared name).
#   Files under ./cmake/*.cmake are included afterwards: a concern that needs
#   generated sources (tables built from Unicode data) adds them there.
#
# qd_add_test_suite(<label> [LIBS <libs...>] [EXTRA <targets...>])
#   Builds every test source under ./tests into <label>_tests, linked with the
#   static twins of LIBS and the test support library, and registers each
#   GoogleTest case with CTest under the label. EXTRA are further link
#   targets such as ICU, used by tests as independent references.

function(qd_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR}/generated)
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name}_obj PRIVATE ${upper}_BUILDING=1)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(${name}_obj PUBLIC ${dep}_headers)
  endforeach()
  target_link_libraries(${name}_obj PRIVATE ${ARG_PRIVATE_LIBS} Threads::Threads)

  # Header-only view of the library for dependants' object libraries.
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(${name}_headers INTERFACE ${dep}_headers)
  endforeach()

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_LIBS} Threads::Threads)

  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_obj>)
  target_include_directories(${name}_static PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                             ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(static_deps "")
  foreach(dep ${ARG_DEPS})
    list(APPEND static_deps ${dep}_static)
  endforeach()
  target_link_libraries(${name}_static PUBLIC ${static_deps} ${ARG_PRIVATE_LIBS} Threads::Threads)

  file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/*.cmake)
  foreach(fragment ${fragments})
    include(${fragment})
  endforeach()
endfunction()

function(qd_add_test_suite label)
  if(NOT QD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe ${label}_tests)
  add_executable(${exe} ${srcs})
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${lib}_static)
  endforeach()
  target_link_libraries(${exe} PRIVATE ${libs} ${ARG_EXTRA} qdtestsupport GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${exe} PRIVATE
    QD_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    QD_UNICODE_DATA_DIR="/usr/share/unicode")
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label})
endfunction()
