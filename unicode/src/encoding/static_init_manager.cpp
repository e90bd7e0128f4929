// The start-up object and the exported pointers to the variations that it
// sets. Every object is built by its accessor on first use, so calling an
// accessor again later only returns it; the start-up fixes which comes
// first.
#include "encoding/static_init_manager.h"

#include "encoding_variation.h"
#include "tables/gb18030_ranges.h"
#include "text_encoding.h"

const EncodingVariation* createUTF7 = nullptr;
const EncodingVariation* createUTF8 = nullptr;
const EncodingVariation* createUTF8EBCDIC = nullptr;
const EncodingVariation* createPlatformByteOrder = nullptr;
const EncodingVariation* createBigEndian = nullptr;
const EncodingVariation* createLittleEndian = nullptr;

namespace {

const StaticInitManager gStaticInitManager;

} // namespace

StaticInitManager::StaticInitManager() {
  IncludeUnicodeEncodings();
  createUTF7 = &EncodingVariation::UTF7();
  createUTF8 = &EncodingVariation::UTF8();
  createUTF8EBCDIC = &EncodingVariation::UTF8EBCDIC();
  createPlatformByteOrder = &EncodingVariation::PlatformByteOrder();
  createBigEndian = &EncodingVariation::BigEndian();
  createLittleEndian = &EncodingVariation::LittleEndian();
  IncludeCatalogue();
}

// The catalogue's entries in the catalogue's order (qdlat42, qdchi42,
// qdrow42, qdkor42, qdjpn42, each in its own order). The candidates of the
// auto-detecting encodings exist already and are only returned here. The
// GB18030 entry sets up its four-byte ranges first.
#define QD_STARTUP_PREPARE_SBCSEncoding
#define QD_STARTUP_PREPARE_MBCSEncoding
#define QD_STARTUP_PREPARE_MBCSLookAheadEncoding
#define QD_STARTUP_PREPARE_MixedBlockRangeEncoding qd::unicode::internal::InitializeGB18030Ranges();
void StaticInitManager::IncludeCatalogue() {
#define QD_TABLE_ENCODING(cls, name, ...) QD_STARTUP_PREPARE_##cls CharEncoding::name();
#define QD_MODAL_ENCODING(name, ...) CharEncoding::name();
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
}

// The variations first, so that each encoding gets all its byte forms as it
// is created; then the 16-bit and 32-bit encodings, whose constructors ask
// every variation for its variants in the order of the variations' numbers;
// then the auto-detecting encodings and HZ, which create their candidates
// (and so the first ten catalogue entries) as they are built; then the byte
// forms. The printer variation stands before the catalogue, so EUC-KR gets
// its variant as it is created. Every call after an object's first only
// returns it.
void StaticInitManager::IncludeUnicodeEncodings() {
  EncodingVariation::BigEndian();
  EncodingVariation::ByteOrderMark();
  EncodingVariation::HPPrinter();
  EncodingVariation::Java();
  EncodingVariation::LittleEndian();
  EncodingVariation::PlatformByteOrder();
  EncodingVariation::UTF7();
  EncodingVariation::UTF8();
  EncodingVariation::UTF8EBCDIC();
  Char16Encoding::UTF16();
  Char16Encoding::UTF16();
  Char16Encoding::Unicode11();
  Char16Encoding::UTF16();
  Char32Encoding::UTF32();
  CharEncoding::ChineseAutoDetect();
  CharEncoding::HZGB2312();
  CharEncoding::JapaneseAutoDetect();
  CharEncoding::KoreanAutoDetect();
  CharEncoding::UTF8BOM();
  CharEncoding::ChineseAutoDetect();
  CharEncoding::HZGB2312();
  CharEncoding::JapaneseAutoDetect();
  CharEncoding::KoreanAutoDetect();
  CharEncoding::UTF16();
  CharEncoding::UTF32();
  CharEncoding::UTF32BigEndian();
  CharEncoding::UTF32ByteStream();
  CharEncoding::UTF8BOM();
  CharEncoding::Unicode11BigEndian();
  CharEncoding::Unicode11ByteStream();
  CharEncoding::Unicode11Java();
  CharEncoding::Unicode11UTF7();
  CharEncoding::Unicode11UTF8();
  CharEncoding::Unicode11UTF8EBCDIC();
  CharEncoding::Unicode20BigEndian();
  CharEncoding::Unicode20ByteStream();
  CharEncoding::Unicode20Java();
  CharEncoding::Unicode20UTF7();
  CharEncoding::Unicode20UTF8();
  CharEncoding::Unicode20UTF8EBCDIC();
}
