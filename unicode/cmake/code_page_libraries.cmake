# The code-page table libraries (qdlat42, qdchi42, qdrow42, qdkor42,
# qdjpn42), generated from public mapping data (glibc's charmaps, Python's
# codecs, Perl's Encode, the JDK's charsets, ICU's converters) as the lists
# data/code_page_sources.txt and data/multibyte_sources.txt say, and built
# as loadable modules into one directory of the build tree, apart from the
# tests' own table library. The modules take the library's symbols from the
# program that loads them. They are part of what the library ships (the
# install puts them beside it), so they are built with the library, tests or
# not; QD_BUILD_CODE_PAGE_TABLES=OFF leaves them out of builds that need no
# table encoding, such as the fuzz build.
option(QD_BUILD_CODE_PAGE_TABLES "Build the code-page table libraries" ON)
if(QD_BUILD_TESTS AND NOT QD_BUILD_CODE_PAGE_TABLES)
  message(FATAL_ERROR "The tests need the code-page table libraries: "
                      "configure with -DQD_BUILD_CODE_PAGE_TABLES=ON or -DQD_BUILD_TESTS=OFF")
endif()
if(QD_BUILD_CODE_PAGE_TABLES)
  # Some entries' tables come from Perl's Encode, the JDK's charsets and
  # ICU's converters.
  find_program(QD_PERL perl)
  find_program(QD_JAVA java)
  find_program(QD_UCONV uconv)
  if(NOT QD_UCONV)
    message(FATAL_ERROR "uconv is missing: install the Debian package icu-devtools")
  endif()
  if(NOT QD_PERL)
    message(FATAL_ERROR "perl is missing: install the Debian package perl")
  endif()
  if(NOT QD_JAVA)
    message(FATAL_ERROR "java is missing: install the Debian package openjdk-17-jre-headless")
  endif()
  # The generator reads some of ICU's converters through a small helper.
  add_executable(qd_icu_codes ${PROJECT_SOURCE_DIR}/tools/icu_codes.cpp)
  target_link_libraries(qd_icu_codes PRIVATE ICU::uc)
  set(qd_code_page_libraries qdlat42 qdchi42 qdrow42 qdkor42 qdjpn42)
  set(qd_code_page_src ${CMAKE_CURRENT_BINARY_DIR}/generated/code_pages)
  set(QD_CODE_PAGE_TABLES_DIR ${CMAKE_CURRENT_BINARY_DIR}/code_page_tables)
  # Read by the test program's settings (this file is included by a function).
  set(QD_CODE_PAGE_TABLES_DIR ${QD_CODE_PAGE_TABLES_DIR} PARENT_SCOPE)
  set(qd_code_page_outputs "")
  foreach(lib ${qd_code_page_libraries})
    list(APPEND qd_code_page_outputs ${qd_code_page_src}/${lib}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${qd_code_page_outputs}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_code_page_libraries.py
            --catalogue ${CMAKE_CURRENT_SOURCE_DIR}/include/encoding_catalogue.def
            --sources ${CMAKE_CURRENT_SOURCE_DIR}/data/code_page_sources.txt
            --multibyte-sources ${CMAKE_CURRENT_SOURCE_DIR}/data/multibyte_sources.txt
            --gb18030-ranges ${CMAKE_CURRENT_SOURCE_DIR}/src/tables/gb18030_ranges.cpp
            --modal-sources ${CMAKE_CURRENT_SOURCE_DIR}/data/modal_sources.txt
            --icu-codes $<TARGET_FILE:qd_icu_codes>
            --charmaps ${QD_CHARMAP_DIR} --out ${qd_code_page_src} ${qd_code_page_libraries}
    DEPENDS qd_icu_codes ${PROJECT_SOURCE_DIR}/tools/gen_code_page_libraries.py
            ${PROJECT_SOURCE_DIR}/tools/gen_charset_tables.py
            ${PROJECT_SOURCE_DIR}/tools/mbcs_tables.py
            ${CMAKE_CURRENT_SOURCE_DIR}/data/multibyte_sources.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/src/tables/gb18030_ranges.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/data/modal_sources.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/include/encoding_catalogue.def
            ${CMAKE_CURRENT_SOURCE_DIR}/data/code_page_sources.txt
    COMMENT "Generating the code-page table libraries"
    VERBATIM)
  # One target runs the generator for all five libraries: Make would run it
  # once in each library's target, at the same time, over the same files.
  add_custom_target(qd_code_page_sources DEPENDS ${qd_code_page_outputs})
  add_custom_target(qd_code_page_libraries)
  foreach(lib ${qd_code_page_libraries})
    add_library(qdcodepage_${lib} MODULE ${qd_code_page_src}/${lib}.cpp)
    add_dependencies(qdcodepage_${lib} qd_code_page_sources)
    target_include_directories(qdcodepage_${lib} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set_target_properties(qdcodepage_${lib} PROPERTIES OUTPUT_NAME ${lib} PREFIX "" SUFFIX ".so"
                          LIBRARY_OUTPUT_DIRECTORY ${QD_CODE_PAGE_TABLES_DIR})
    add_dependencies(qd_code_page_libraries qdcodepage_${lib})
    # Installed beside the Unicode library, where its loader looks by default.
    install(TARGETS qdcodepage_${lib} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endforeach()
endif()
