# The particle and ending decomposition tables, generated from the key lists
# in data/, the head class of each ending key and the inventory of base
# particles and endings, in EUC-KR by glibc's charmap.
set(qd_hwr_decomposition_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/morpheme_decomposition_tables.cpp)
set(qd_hwr_decomposition_inputs
    ${CMAKE_CURRENT_SOURCE_DIR}/data/ending_keys.txt ${CMAKE_CURRENT_SOURCE_DIR}/data/particle_keys.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/data/ending_head_classes.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/data/decomposition_inventory.txt)
add_custom_command(
  OUTPUT ${qd_hwr_decomposition_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_korean_decompositions.py
          ${QD_CHARMAP_DIR} ${qd_hwr_decomposition_inputs} ${qd_hwr_decomposition_tables}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_korean_decompositions.py ${qd_hwr_decomposition_inputs}
          ${QD_CHARMAP_DIR}/EUC-KR.gz
  COMMENT "Generating the Korean engine's particle and ending decomposition tables"
  VERBATIM)
target_sources(qdhwrG718_obj PRIVATE ${qd_hwr_decomposition_tables})
