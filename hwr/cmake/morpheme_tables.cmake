# The particle, ending and syllable class tables, generated from the key
# lists in data/ with glibc's JOHAB and EUC-KR charmaps.
set(qd_hwr_morpheme_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/morpheme_tables.cpp)
set(qd_hwr_morpheme_keys ${CMAKE_CURRENT_SOURCE_DIR}/data/particle_keys.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/data/ending_keys.txt)
add_custom_command(
  OUTPUT ${qd_hwr_morpheme_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_korean_morpheme_tables.py
          ${QD_CHARMAP_DIR} ${qd_hwr_morpheme_keys} ${qd_hwr_morpheme_tables}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_korean_morpheme_tables.py ${qd_hwr_morpheme_keys}
          ${QD_CHARMAP_DIR}/JOHAB.gz ${QD_CHARMAP_DIR}/EUC-KR.gz
  COMMENT "Generating the Korean engine's particle and ending tables"
  VERBATIM)
target_sources(qdhwrG718_obj PRIVATE ${qd_hwr_morpheme_tables})
