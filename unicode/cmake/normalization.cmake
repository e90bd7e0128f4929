# Normalization tables (combining classes, decompositions, primary
# composites), generated from the Unicode Character Database at the version
# the library describes.
set(qd_normalization_header ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode_normalization_tables.h)
add_custom_command(
  OUTPUT ${qd_normalization_header}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_normalization_tables.py
          ${QD_UNICODE_DATA_DIR} 4.0 ${qd_normalization_header}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_normalization_tables.py ${PROJECT_SOURCE_DIR}/tools/ucd.py
          ${QD_UNICODE_DATA_DIR}/UnicodeData.txt ${QD_UNICODE_DATA_DIR}/DerivedAge.txt
          ${QD_UNICODE_DATA_DIR}/CompositionExclusions.txt
  COMMENT "Generating Unicode normalization tables"
  VERBATIM)
target_sources(qdunicode_obj PRIVATE ${qd_normalization_header})
