# The engine's code conversion tables, generated from glibc's EUC-KR, CP949
# and JOHAB charmaps, with the Hanja readings from Unihan's kHangul and
# libhangul's hanja list.
set(qd_hwr_charmaps ${QD_CHARMAP_DIR}/EUC-KR.gz ${QD_CHARMAP_DIR}/CP949.gz
    ${QD_CHARMAP_DIR}/JOHAB.gz)
qd_require_files(locales ${qd_hwr_charmaps})
set(qd_hwr_code_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/code_tables.cpp)
set(qd_hwr_unihan ${QD_UNICODE_DATA_DIR}/Unihan_Readings.txt.bz2)
add_custom_command(
  OUTPUT ${qd_hwr_code_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_korean_code_tables.py
          ${QD_CHARMAP_DIR} ${QD_BZCAT} ${qd_hwr_unihan} ${QD_HANJA_LIST} ${qd_hwr_code_tables}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_korean_code_tables.py ${qd_hwr_charmaps}
          ${qd_hwr_unihan} ${QD_HANJA_LIST}
  COMMENT "Generating the Korean engine's code conversion tables"
  VERBATIM)
target_sources(qdhwrG718_obj PRIVATE ${qd_hwr_code_tables})
