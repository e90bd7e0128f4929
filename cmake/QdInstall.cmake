# What `cmake --install` puts under the prefix, and the test that uses it.
#
#   lib/                      the shared libraries, with their SONAME links;
#                             each finds the others through RUNPATH $ORIGIN
#   lib/cmake/qd/             the CMake package: find_package(qd) gives
#                             qd::<short name> per library (qd::utils, ...)
#   lib/pkgconfig/<t>.pc      one pkg-config file per library (qdutils.pc, ...)
#   include/qd/               every library's public headers, flat
#   share/qd/                 data the libraries read at run time
#                             (charset_tables/: the legacy transcoder tables)
#
# qd_install_library(<target>)   called by qd_add_library for each library
# qd_install_data(<subdir> <file>...)
#                                installs run-time data under share/qd/<subdir>
# qd_install_package()           called once after all libraries: the CMake
#                                package, the pkg-config files and the test
#
# Only the shared libraries are installed: their static twins, the _obj,
# _headers and _internal targets, tests, benchmarks and examples stay in the
# build tree. Both the CMake package and the pkg-config files locate the
# prefix from their own place, so the tree can be installed with --prefix
# anywhere and moved afterwards.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QD_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/qd)
set(QD_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/qd)
set(QD_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/qd)
set(QD_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# qd_install_short_name(<target> <var>): the name a library has in the
# package (qd::<name>): its directory's components, innermost first, so that
# utils/ gives "utils" and jni/kyt/ gives "kytjni".
function(qd_install_short_name target var)
  qd_library_row(${target} dir file_name)
  string(REPLACE "/" ";" parts "${dir}")
  list(REVERSE parts)
  string(JOIN "" short ${parts})
  set(${var} ${short} PARENT_SCOPE)
endfunction()

function(qd_install_library target)
  qd_install_short_name(${target} short)
  # All libraries share one directory, so each finds the others beside it.
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${short} INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT qdTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Public headers go into one flat directory: their names are unique across
  # the tree, and they include each other by bare name.
  file(GLOB headers CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h ${CMAKE_CURRENT_SOURCE_DIR}/include/*.hpp
       ${CMAKE_CURRENT_SOURCE_DIR}/include/*.def ${CMAKE_CURRENT_SOURCE_DIR}/include/*.inc)
  if(headers)
    install(FILES ${headers} DESTINATION ${QD_INSTALL_INCLUDEDIR})
  endif()
endfunction()

function(qd_install_data subdir)
  install(FILES ${ARGN} DESTINATION ${QD_INSTALL_DATADIR}/${subdir})
endfunction()

# qd_install_pc_dir(<var> <dir>): <dir> as pkg-config writes it, relative
# to ${prefix} unless it is absolute.
function(qd_install_pc_dir var dir)
  if(IS_ABSOLUTE "${dir}")
    set(${var} "${dir}" PARENT_SCOPE)
  else()
    set(${var} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# qd_install_pkgconfig(<target>): <target>.pc, requiring the pc files of
# the library's DEPS. A library whose file name lacks the "lib" prefix is
# named by path, which -l cannot find.
function(qd_install_pkgconfig target)
  qd_install_short_name(${target} short)
  qd_library_row(${target} dir file_name)
  get_target_property(deps ${target} QD_DEPS)
  if(NOT deps)
    set(deps "")
  endif()

  # The prefix is found from the pc file's own directory.
  file(RELATIVE_PATH up "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_PREFIX}")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(QD_PC_PREFIX "\${pcfiledir}/${up}")
  qd_install_pc_dir(QD_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
  qd_install_pc_dir(QD_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
  qd_install_pc_dir(QD_PC_DATAROOTDIR ${CMAKE_INSTALL_DATAROOTDIR})
  set(QD_PC_NAME ${target})
  set(QD_PC_SHORT_NAME ${short})
  string(JOIN " " QD_PC_REQUIRES ${deps})
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(file_name MATCHES "^lib")
    set(QD_PC_LIBS "-L\${libdir} -l${output_name}")
  else()
    set(QD_PC_LIBS "\${libdir}/${file_name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  endif()
  set(pc ${PROJECT_BINARY_DIR}/qd-package/pkgconfig/${target}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qd.pc.in ${pc} @ONLY)
  install(FILES ${pc} DESTINATION ${QD_INSTALL_PKGCONFIGDIR})
endfunction()

function(qd_install_package)
  qd_defined_libraries(libs)
  if(NOT libs)
    return()
  endif()

  set(package_dir ${PROJECT_BINARY_DIR}/qd-package)
  # The components the package offers, named when one asked for is missing.
  set(QD_PACKAGE_COMPONENTS "")
  foreach(lib ${libs})
    qd_install_short_name(${lib} short)
    list(APPEND QD_PACKAGE_COMPONENTS ${short})
  endforeach()
  list(JOIN QD_PACKAGE_COMPONENTS " " QD_PACKAGE_COMPONENTS)
  install(EXPORT qdTargets NAMESPACE qd:: FILE qdTargets.cmake DESTINATION ${QD_INSTALL_CMAKEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qdConfig.cmake.in
    ${package_dir}/qdConfig.cmake
    INSTALL_DESTINATION ${QD_INSTALL_CMAKEDIR}
    PATH_VARS QD_INSTALL_INCLUDEDIR QD_INSTALL_DATADIR)
  write_basic_package_version_file(${package_dir}/qdConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${package_dir}/qdConfig.cmake ${package_dir}/qdConfigVersion.cmake
          DESTINATION ${QD_INSTALL_CMAKEDIR})

  set(pairs "")
  foreach(lib ${libs})
    qd_install_pkgconfig(${lib})
    qd_install_short_name(${lib} short)
    list(APPEND pairs "${lib}=${short}")
  endforeach()

  # Installs this build into a temporary prefix and builds two small
  # consumers against it, one through the CMake package, one through
  # pkg-config. It checks every library defined here.
  if(QD_BUILD_TESTS)
    add_test(NAME Install.ConsumersBuildAgainstThePrefix
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/run_install_test.sh
                     ${PROJECT_BINARY_DIR} ${CMAKE_CXX_COMPILER} ${CMAKE_GENERATOR}
                     ${CMAKE_INSTALL_LIBDIR} ${pairs})
    set_tests_properties(Install.ConsumersBuildAgainstThePrefix PROPERTIES LABELS install)
    if(QD_SANITIZE)
      # Instrumented libraries need an instrumented program.
      set_tests_properties(Install.ConsumersBuildAgainstThePrefix PROPERTIES
        ENVIRONMENT "QD_CONSUMER_FLAGS=-fsanitize=address,undefined")
    endif()
  endif()
endfunction()
