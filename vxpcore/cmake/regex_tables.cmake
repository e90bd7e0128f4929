# Character tables of the regular-expression compiler, generated from the
# Unicode Character Database at build time.
set(_regex_ucd_dir /usr/share/unicode)
set(_regex_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/regex_unicode_tables.cpp)
set(_regex_generator ${PROJECT_SOURCE_DIR}/tools/gen_regex_tables.py)
add_custom_command(
  OUTPUT ${_regex_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${_regex_generator} ${_regex_ucd_dir} ${_regex_tables}
  DEPENDS ${_regex_generator} ${PROJECT_SOURCE_DIR}/tools/ucd.py
          ${_regex_ucd_dir}/DerivedAge.txt
          ${_regex_ucd_dir}/UnicodeData.txt
          ${_regex_ucd_dir}/Scripts.txt
  COMMENT "Generating regular-expression character tables"
  VERBATIM)
target_sources(qdvxpcore_obj PRIVATE ${_regex_tables})
