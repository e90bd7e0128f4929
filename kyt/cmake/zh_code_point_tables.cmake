# The Chinese script converter's code-point tables, generated from Unihan's
# simplified and traditional variants.
set(qd_zh_tables_source ${CMAKE_CURRENT_BINARY_DIR}/generated/zh_code_point_tables.cpp)
set(qd_zh_tables_unihan ${QD_UNICODE_DATA_DIR}/Unihan_Variants.txt.bz2)
add_custom_command(
  OUTPUT ${qd_zh_tables_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_zh_code_point_tables.py
          ${QD_BZCAT} ${qd_zh_tables_unihan} ${qd_zh_tables_source}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_zh_code_point_tables.py ${qd_zh_tables_unihan}
  COMMENT "Generating the Chinese script converter's code-point tables"
  VERBATIM)
target_sources(qdkyt_obj PRIVATE ${qd_zh_tables_source})
