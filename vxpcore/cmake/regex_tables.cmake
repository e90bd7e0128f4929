# Character tables of the regular-expression compiler, generated from the
# Unicode Character Database at build time.
set(_regex_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/regex_unicode_tables.cpp)
set(_regex_generator ${PROJECT_SOURCE_DIR}/tools/gen_regex_tables.py)
add_custom_command(
  OUTPUT ${_regex_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${_regex_generator} ${QD_UNICODE_DATA_DIR} ${_regex_tables}
  DEPENDS ${_regex_generator} ${PROJECT_SOURCE_DIR}/tools/ucd.py
          ${QD_UNICODE_DATA_DIR}/DerivedAge.txt
          ${QD_UNICODE_DATA_DIR}/UnicodeData.txt
          ${QD_UNICODE_DATA_DIR}/Scripts.txt
  COMMENT "Generating regular-expression character tables"
  VERBATIM)
target_sources(qdvxpcore_obj PRIVATE ${_regex_tables})
