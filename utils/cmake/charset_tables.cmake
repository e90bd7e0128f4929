# Legacy charset tables, generated from glibc's charmaps (Debian package
# "locales") by tools/gen_charset_tables.py:
#  - the run-time table files that the charset loaders read, written to
#    ${QD_CHARSET_TABLE_DIR} in the build tree;
#  - generated/qd_charset_fixed_maps.inc, the fixed encoder maps compiled
#    into the library.
# Included from qd_add_library, before the test suite exists: tests and
# benchmarks learn the table directory from the static twin, which carries
# it as an interface compile definition (the shipped library does not).
# QD_CHARMAP_DIR and the charmap files (QD_CHARMAP_FILES) are checked at
# configure time by cmake/QdRequirements.cmake.

set(QD_CHARSET_TABLE_DIR ${CMAKE_CURRENT_BINARY_DIR}/charset_tables)
set(qd_charset_table_files
  JISX0208toUnicode_LE.db UnicodetoJISX0208_LE.db
  GB2312toUnicode_LE.db UnicodetoGB2312_LE.db
  BIG5toUnicode_LE.db UnicodetoBIG5_LE.db
  KSX1001toUnicode_LE.db UnicodetoKSX1001H_LE.db UnicodetoKSX1001K1_LE.db UnicodetoKSX1001K2_LE.db
  GB18030DtoUnicode.db)
list(TRANSFORM qd_charset_table_files PREPEND ${QD_CHARSET_TABLE_DIR}/ OUTPUT_VARIABLE qd_charset_outputs)
set(qd_fixed_maps ${CMAKE_CURRENT_BINARY_DIR}/generated/qd_charset_fixed_maps.inc)

add_custom_command(
  OUTPUT ${qd_charset_outputs} ${qd_fixed_maps}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_charset_tables.py
          --charmaps ${QD_CHARMAP_DIR} --tables ${QD_CHARSET_TABLE_DIR} --fixed ${qd_fixed_maps}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_charset_tables.py ${QD_CHARMAP_FILES}
  COMMENT "Generating legacy charset tables from glibc charmaps"
  VERBATIM)
add_custom_target(qdutils_charset_tables ALL DEPENDS ${qd_charset_outputs} ${qd_fixed_maps})

# The library compiles the fixed maps in; tests and benchmarks read the files.
add_dependencies(qdutils_obj qdutils_charset_tables)
target_compile_definitions(qdutils_static INTERFACE QD_CHARSET_TABLE_DIR="${QD_CHARSET_TABLE_DIR}")

# Installed as share/qd/charset_tables/, where callers point the loaders.
if(COMMAND qd_install_data)
  qd_install_data(charset_tables ${qd_charset_outputs})
endif()
