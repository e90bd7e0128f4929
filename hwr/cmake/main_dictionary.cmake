# The main dictionary hangul.dic and the tables built into the library that
# locate its buckets, generated together from one categorised word list:
# libhangul's Sino-Korean words, hunspell-ko's predicates and nouns and data/
# main_words.txt. hangul.dic and the word list go to the test dictionary
# directory.
set(QD_HUNSPELL_KO "/usr/share/hunspell/ko.dic" CACHE FILEPATH
    "Korean hunspell word list (Debian package hunspell-ko)")
# The affix file beside it names the flags that mark its nouns.
string(REGEX REPLACE "\\.dic$" ".aff" QD_HUNSPELL_KO_AFF "${QD_HUNSPELL_KO}")
qd_require_files(hunspell-ko ${QD_HUNSPELL_KO} ${QD_HUNSPELL_KO_AFF})
set(QD_HWR_TEST_DIC_DIR ${CMAKE_CURRENT_BINARY_DIR}/testdic)
set(qd_hwr_main_tables ${CMAKE_CURRENT_BINARY_DIR}/generated/main_dictionary_tables.cpp)
set(qd_hwr_main_words ${CMAKE_CURRENT_SOURCE_DIR}/data/main_words.txt)
add_custom_command(
  OUTPUT ${qd_hwr_main_tables} ${QD_HWR_TEST_DIC_DIR}/hangul.dic ${QD_HWR_TEST_DIC_DIR}/hangul_words.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated ${QD_HWR_TEST_DIC_DIR}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_korean_main_dictionary.py
          ${QD_CHARMAP_DIR} ${QD_HANJA_LIST} ${QD_HUNSPELL_KO} ${qd_hwr_main_words}
          ${qd_hwr_main_tables} ${QD_HWR_TEST_DIC_DIR}/hangul.dic
          ${QD_HWR_TEST_DIC_DIR}/hangul_words.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_korean_main_dictionary.py ${QD_HANJA_LIST}
          ${QD_HUNSPELL_KO} ${QD_HUNSPELL_KO_AFF} ${qd_hwr_main_words} ${QD_CHARMAP_DIR}/JOHAB.gz
          ${QD_CHARMAP_DIR}/EUC-KR.gz
  COMMENT "Generating the Korean main dictionary and its bucket index"
  VERBATIM)
target_sources(qdhwrG718_obj PRIVATE ${qd_hwr_main_tables})
