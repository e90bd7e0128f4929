# The Korean parser's Hanja-to-Hangul reading table, generated from Unihan's
# kHangul readings completed by libhangul's hanja list.
set(qd_hjhg_source ${CMAKE_CURRENT_BINARY_DIR}/generated/hanja_hangul_map.cpp)
set(qd_hjhg_unihan ${QD_UNICODE_DATA_DIR}/Unihan_Readings.txt.bz2)
add_custom_command(
  OUTPUT ${qd_hjhg_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_hjhg_map.py
          ${QD_BZCAT} ${qd_hjhg_unihan} ${QD_HANJA_LIST} ${qd_hjhg_source}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_hjhg_map.py ${qd_hjhg_unihan} ${QD_HANJA_LIST}
  COMMENT "Generating the Hanja-to-Hangul reading table"
  VERBATIM)
target_sources(qdwsm_obj PRIVATE ${qd_hjhg_source})
