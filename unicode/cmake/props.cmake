# Character-property tables, generated from Debian's Unicode Character
# Database at the Unicode version the library describes.
set(qd_props_header ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode_property_tables.h)
add_custom_command(
  OUTPUT ${qd_props_header}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_unicode_props.py
          ${QD_UNICODE_DATA_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/data/script_systems.txt 4.0 ${qd_props_header}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_unicode_props.py ${PROJECT_SOURCE_DIR}/tools/ucd.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/script_systems.txt
          ${QD_UNICODE_DATA_DIR}/UnicodeData.txt ${QD_UNICODE_DATA_DIR}/DerivedAge.txt
  COMMENT "Generating Unicode character-property tables"
  VERBATIM)
target_sources(qdunicode_obj PRIVATE ${qd_props_header})
