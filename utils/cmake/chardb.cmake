# Character database and single-unit folding tables, generated from the
# Unicode Character Database into the build tree.
set(qd_chardb_generated
  ${CMAKE_CURRENT_BINARY_DIR}/generated/qd_xchardb_tables.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/generated/qd_xfolding_tables.cpp)
set(qd_chardb_inputs "")
foreach(file UnicodeData.txt DerivedAge.txt EastAsianWidth.txt LineBreak.txt
             BidiMirroring.txt PropList.txt CaseFolding.txt)
  list(APPEND qd_chardb_inputs ${QD_UNICODE_DATA_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${qd_chardb_generated}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_chardb.py
          ${QD_UNICODE_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/data/chardb
          ${CMAKE_CURRENT_BINARY_DIR}/generated
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_chardb.py ${PROJECT_SOURCE_DIR}/tools/ucd.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/chardb/script_systems.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/data/chardb/strip_diacritics.txt
          ${qd_chardb_inputs}
  COMMENT "Generating the character database tables"
  VERBATIM)
target_sources(qdutils_obj PRIVATE ${qd_chardb_generated})
