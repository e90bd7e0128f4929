# The Chinese telegraph code tables, generated from Unihan's mainland and
# Taiwan telegraph codes.
set(qd_telegraph_source ${CMAKE_CURRENT_BINARY_DIR}/generated/telegraph_code_tables.cpp)
set(qd_telegraph_unihan ${QD_UNICODE_DATA_DIR}/Unihan_OtherMappings.txt.bz2)
add_custom_command(
  OUTPUT ${qd_telegraph_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_telegraph_tables.py
          ${QD_BZCAT} ${qd_telegraph_unihan} ${qd_telegraph_source}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_telegraph_tables.py ${qd_telegraph_unihan}
  COMMENT "Generating the Chinese telegraph code tables"
  VERBATIM)
target_sources(qdkyt_obj PRIVATE ${qd_telegraph_source})
