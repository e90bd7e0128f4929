# What the build needs from the machine, checked at configure time so that a
# missing Debian package stops here with its name, not in the middle of the
# build with "No rule to make target".

# qd_require_package(<find_package name> <Debian package> [find_package args...])
macro(qd_require_package name debian)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} not found: install the Debian package '${debian}'")
  endif()
endmacro()

# qd_require_files(<Debian package> <file>...)
function(qd_require_files debian)
  foreach(f ${ARGN})
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "Missing ${f}: install the Debian package '${debian}'")
    endif()
  endforeach()
endfunction()

# qd_require_program(<var> <program> <Debian package>)
function(qd_require_program var program debian)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "Program '${program}' not found: install the Debian package '${debian}'")
  endif()
endfunction()

# The Unicode Character Database: the one variable every generator and test
# takes it from, and the files they read.
set(QD_UNICODE_DATA_DIR "/usr/share/unicode" CACHE PATH
    "Unicode Character Database (Debian package unicode-data)")
set(QD_UNICODE_DATA_FILES
  UnicodeData.txt DerivedAge.txt Scripts.txt EastAsianWidth.txt LineBreak.txt
  BidiMirroring.txt PropList.txt CaseFolding.txt NameAliases.txt
  DerivedCoreProperties.txt PropertyValueAliases.txt CompositionExclusions.txt)
list(TRANSFORM QD_UNICODE_DATA_FILES PREPEND "${QD_UNICODE_DATA_DIR}/")
qd_require_files(unicode-data ${QD_UNICODE_DATA_FILES})

# Unihan, compressed and read through bzcat: its telegraph codes and Korean
# readings become tables of the translator and matcher libraries.
qd_require_files(unicode-data ${QD_UNICODE_DATA_DIR}/Unihan_OtherMappings.txt.bz2
                 ${QD_UNICODE_DATA_DIR}/Unihan_Variants.txt.bz2
                 ${QD_UNICODE_DATA_DIR}/Unihan_Readings.txt.bz2)
qd_require_program(QD_BZCAT bzcat bzip2)

# libhangul's Hanja list, which completes the Korean parser's readings.
set(QD_HANJA_LIST "/usr/share/libhangul/hanja/hanja.txt" CACHE FILEPATH
    "Hanja readings (Debian package libhangul-data)")
qd_require_files(libhangul-data ${QD_HANJA_LIST})

# glibc's charmaps, from which the legacy tables are generated.
set(QD_CHARMAP_DIR "/usr/share/i18n/charmaps" CACHE PATH
    "glibc charmaps (Debian package locales)")
set(QD_CHARMAPS WINDOWS-31J EUC-JP GBK BIG5 EUC-KR GB18030 CP1252)
set(QD_CHARMAP_FILES ${QD_CHARMAPS})
list(TRANSFORM QD_CHARMAP_FILES PREPEND "${QD_CHARMAP_DIR}/")
list(TRANSFORM QD_CHARMAP_FILES APPEND ".gz")
qd_require_files(locales ${QD_CHARMAP_FILES})

find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "Python 3 not found: install the Debian package 'python3'")
endif()
find_package(Threads REQUIRED)
qd_require_package(ICU libicu-dev COMPONENTS uc i18n)
qd_require_package(EXPAT libexpat1-dev)

if(QD_BUILD_TESTS)
  qd_require_package(GTest "googletest' and 'libgtest-dev")
  # Outside references the tests compare with.
  qd_require_program(QD_TCLSH tclsh tcl)
  qd_require_program(QD_ICONV iconv libc-bin)
  # More of Unihan, and the normalization conformance file, also read
  # through bzcat.
  qd_require_files(unicode-data ${QD_UNICODE_DATA_DIR}/Unihan_NumericValues.txt.bz2
                   ${QD_UNICODE_DATA_DIR}/NormalizationTest.txt.bz2)
  # foma compiles the transducer tests' networks and looks them up.
  qd_require_program(QD_FOMA foma foma)
  qd_require_program(QD_FLOOKUP flookup foma)
  # jieba's word list, from which the Chinese lexicon fixtures are built.
  qd_require_files(python3-jieba /usr/lib/python3/dist-packages/jieba/dict.txt)
  # Word lists the transliterators are compared with ICU on.
  qd_require_files(hunspell-ru /usr/share/hunspell/ru_RU.dic)
  qd_require_files(hunspell-th /usr/share/hunspell/th_TH.dic)
endif()
