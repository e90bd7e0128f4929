# The Java bindings' build and their test harness. Included by each binding's
# directory (once per build).
#
# qd_jni_headers   INTERFACE target: jni.h and jni_md.h of the JDK, and the
#                  bindings' shared header-only helpers (jni/common). Bindings
#                  link it privately; they never link the JVM itself (the
#                  Java host loads them into its own).
#
# qd_add_java_classes(<target> SOURCES <file.java>... [CLASSPATH <target>...])
#   Compiles the Java files with javac (warnings are errors) into a classes
#   directory of their own, as part of the default build. CLASSPATH names
#   other class targets they are compiled against. The directory is the
#   target's property QD_JAVA_CLASSES. The suite's Java test toolkit
#   (tests/support/java: qd.testing.TestRunner and qd.testing.Check) is the
#   class target qd_java_test_support, made on first use.
#
# qd_add_jni_test(<name> TESTS <class>... CLASSPATH <target>...
#                 LIBRARIES <target>... [PRELOAD <target>...] [LABELS <label>...])
#   Registers the CTest test <name>: qd.testing.TestRunner runs every test*
#   method of the classes under `java -Xcheck:jni`, with the directories of
#   LIBRARIES as java.library.path and the class directories of CLASSPATH
#   (in order, the toolkit last) as class path, and the local-reference
#   count (tests/support/jni_agent) loaded as an agent. The test fails on a
#   failed check and on any warning or error that the JNI checker or the
#   count prints (more than 32 local references in one native frame). PRELOAD
#   libraries are loaded before the JVM starts (LD_PRELOAD), for symbols a
#   binding takes from the process, such as a test double of an outside
#   library. Label "jni" unless LABELS are given. The class and library
#   directories are passed to the tests as the system properties
#   qd.test.libdir.<target>, so a test can load a library by path.
#
# Under QD_TSAN the tests are registered but disabled. Under QD_SANITIZE the
# JVM is started with the AddressSanitizer runtime and the C++ runtime
# preloaded, as the instrumented bindings need them first in the process;
# its leak check is off (the JVM frees little at exit) and its signal
# handlers leave SIGSEGV to the JVM, which uses it for its own null checks.
include_guard(GLOBAL)

find_package(Java 17 COMPONENTS Development QUIET)
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(FATAL_ERROR "A JDK (javac, java) not found: install the Debian package 'openjdk-17-jdk-headless'")
endif()
# jni.h lives in the JDK that javac belongs to.
get_filename_component(qd_javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(qd_java_home ${qd_javac_real} DIRECTORY)
get_filename_component(qd_java_home ${qd_java_home} DIRECTORY)
find_path(QD_JNI_INCLUDE_DIR jni.h HINTS ${qd_java_home}/include NO_DEFAULT_PATH)
find_path(QD_JNI_MD_INCLUDE_DIR jni_md.h HINTS ${qd_java_home}/include/linux NO_DEFAULT_PATH)
if(NOT QD_JNI_INCLUDE_DIR OR NOT QD_JNI_MD_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h not found beside ${qd_javac_real}: install the Debian package 'openjdk-17-jdk-headless'")
endif()
add_library(qd_jni_headers INTERFACE)
target_include_directories(qd_jni_headers SYSTEM INTERFACE ${QD_JNI_INCLUDE_DIR} ${QD_JNI_MD_INCLUDE_DIR})
target_include_directories(qd_jni_headers INTERFACE ${PROJECT_SOURCE_DIR}/jni/common)


function(qd_add_java_classes target)
  cmake_parse_arguments(ARG "" "" "SOURCES;CLASSPATH" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.classes)
  # One stamp per class target, in one place, so that dependent class
  # targets in other directories are compiled again when it changes.
  set(stamp ${CMAKE_BINARY_DIR}/java-stamps/${target}.stamp)
  set(classpath "")
  set(deps "")
  foreach(dep ${ARG_CLASSPATH})
    get_target_property(dep_dir ${dep} QD_JAVA_CLASSES)
    list(APPEND classpath ${dep_dir})
    list(APPEND deps ${dep} ${CMAKE_BINARY_DIR}/java-stamps/${dep}.stamp)
  endforeach()
  string(JOIN ":" classpath_arg ${classpath})
  set(cp_option "")
  if(classpath_arg)
    set(cp_option -classpath ${classpath_arg})
  endif()
  set(sources "")
  foreach(src ${ARG_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND sources ${src})
  endforeach()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 --release 17 -Xlint:all -Werror
            -d ${dir} ${cp_option} ${sources}
    # Ninja makes the stamp's directory itself, Make does not.
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/java-stamps
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${deps}
    COMMENT "Compiling the Java classes of ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  set_target_properties(${target} PROPERTIES QD_JAVA_CLASSES ${dir})
endfunction()

function(qd_java_test_support)
  if(TARGET qd_java_test_support)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/java/*.java)
  qd_add_java_classes(qd_java_test_support SOURCES ${srcs})
  # The JNI checker of newer JDK 17 updates (Debian 12's 17.0.19) no longer
  # counts local references: this agent does.
  add_library(qd_jni_local_ref_agent MODULE
              ${PROJECT_SOURCE_DIR}/tests/support/jni_agent/local_ref_agent.c)
  target_link_libraries(qd_jni_local_ref_agent PRIVATE qd_jni_headers)
  qd_add_jni_harness_selftests()
endfunction()

# The harness's own tests (tests/support/jni_selftest): passing checks pass;
# a failed check, a warning of the JNI checker and a class without test
# methods each fail the run.
function(qd_add_jni_harness_selftests)
  if(NOT QD_BUILD_TESTS)
    return()
  endif()
  set(dir ${PROJECT_SOURCE_DIR}/tests/support/jni_selftest)
  add_library(qd_jni_harness_selftest SHARED ${dir}/misuse.c)
  target_link_libraries(qd_jni_harness_selftest PRIVATE qd_jni_headers)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.java)
  qd_add_java_classes(qd_jni_harness_selftest_classes SOURCES ${srcs} CLASSPATH qd_java_test_support)
  set(common CLASSPATH qd_jni_harness_selftest_classes LIBRARIES qd_jni_harness_selftest)
  qd_add_jni_test(Jni.Harness.Passes TESTS qd.testing.selftest.PassingTest ${common})
  qd_add_jni_test(Jni.Harness.FailedCheckFails TESTS qd.testing.selftest.FailedCheckTest ${common})
  qd_add_jni_test(Jni.Harness.CheckerWarningFails TESTS qd.testing.selftest.JniWarningTest ${common})
  qd_add_jni_test(Jni.Harness.NoTestMethodsFails TESTS qd.testing.selftest.Misuse ${common})
  set_tests_properties(Jni.Harness.FailedCheckFails Jni.Harness.CheckerWarningFails
                       Jni.Harness.NoTestMethodsFails PROPERTIES WILL_FAIL TRUE)
endfunction()

function(qd_add_jni_test name)
  if(NOT QD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "TESTS;CLASSPATH;LIBRARIES;PRELOAD;LABELS" ${ARGN})
  qd_java_test_support()
  if(NOT ARG_LABELS)
    set(ARG_LABELS jni)
  endif()
  set(classpath "")
  foreach(dep ${ARG_CLASSPATH} qd_java_test_support)
    get_target_property(dep_dir ${dep} QD_JAVA_CLASSES)
    list(APPEND classpath ${dep_dir})
  endforeach()
  string(JOIN ":" classpath ${classpath})
  set(libdirs "")
  set(properties "")
  foreach(lib ${ARG_LIBRARIES} ${ARG_PRELOAD})
    list(APPEND libdirs $<TARGET_FILE_DIR:${lib}>)
    list(APPEND properties -Dqd.test.libdir.${lib}=$<TARGET_FILE_DIR:${lib}>)
  endforeach()
  list(REMOVE_DUPLICATES libdirs)
  string(JOIN ":" libpath ${libdirs})
  set(preload "")
  if(QD_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The C++ runtime too: the sanitizer finds the real __cxa_throw only in
    # libraries present when it starts, and the JVM loads libstdc++ later.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so.6
                    OUTPUT_VARIABLE cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND preload ${asan} ${cxx_runtime})
  endif()
  foreach(lib ${ARG_PRELOAD})
    list(APPEND preload $<TARGET_FILE:${lib}>)
  endforeach()
  set(env "")
  if(preload)
    string(JOIN ":" preload_var ${preload})
    list(APPEND env "LD_PRELOAD=${preload_var}")
  endif()
  if(QD_SANITIZE)
    list(APPEND env
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:use_sigaltstack=0")
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ${env}
                   ${Java_JAVA_EXECUTABLE} -agentpath:$<TARGET_FILE:qd_jni_local_ref_agent> -Xcheck:jni
                   -Djava.library.path=${libpath} ${properties}
                   -classpath ${classpath} qd.testing.TestRunner ${ARG_TESTS})
  # The checker's own lines: a warning ("WARNING in native method: ...",
  # "WARNING: JNI local refs: ...", which the agent prints too), a fatal
  # error, or an exception that escaped the test runner. Set here, not
  # beside include_guard: a variable set at the include would reach only
  # the first directory that includes this file.
  set(checker_failures
    "WARNING in native method" "FATAL ERROR in native method" "WARNING: JNI"
    "Exception in thread")
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       FAIL_REGULAR_EXPRESSION "${checker_failures}")
  if(QD_TSAN)
    # The JVM is not run under ThreadSanitizer (its runtime, like
    # AddressSanitizer's, would have to come first, and the JVM's own
    # threads are not instrumented); the bindings start no threads, so
    # these runs belong to the other builds.
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()
