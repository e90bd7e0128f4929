# One-character mapping tables (case, width), generated from the Unicode
# Character Database at the version the library describes.
set(qd_mappings_header ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode_mapping_tables.h)
add_custom_command(
  OUTPUT ${qd_mappings_header}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_unicode_mappings.py
          ${QD_UNICODE_DATA_DIR} 4.0 ${qd_mappings_header}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_unicode_mappings.py
          ${QD_UNICODE_DATA_DIR}/UnicodeData.txt ${QD_UNICODE_DATA_DIR}/DerivedAge.txt
  COMMENT "Generating Unicode mapping tables"
  VERBATIM)
target_sources(qdunicode_obj PRIVATE ${qd_mappings_header})
