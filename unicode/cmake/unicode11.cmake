# The Hangul correspondence between Unicode 1.1 and 2.0, its first run read
# from glibc's EUC-KR charmap.
set(qd_unicode11_table ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode11_hangul.inc)
add_custom_command(
  OUTPUT ${qd_unicode11_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_unicode11_hangul.py
          ${QD_CHARMAP_DIR}/EUC-KR.gz ${qd_unicode11_table}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_unicode11_hangul.py ${QD_CHARMAP_DIR}/EUC-KR.gz
  COMMENT "Generating the Unicode 1.1 Hangul table"
  VERBATIM)
target_sources(qdunicode_obj PRIVATE ${qd_unicode11_table})
