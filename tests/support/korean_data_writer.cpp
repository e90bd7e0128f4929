/*
 * Builds the Korean test data in memory and writes it below a root directory given by the caller.
 * Word lists become dictionary images through Rook7Writer, while the model definition goes to
 * WriteHmmModel, which puts its files straight into the model directory. WriteKoreanData runs the
 * three writers one after another; they share no state and can be called singly.
 */
#include "korean_data_writer.h"

#include <filesystem>
#include <fstream>

#include "rook7_writer.h"

namespace qdtest {

const char* const kKoreanSurnameFile =
    "/vxpnc/data/kyt/ref/segmentation/ko/Hang_ko_surnames_LE.bin";
const char* const kKoreanOriginFile = "/vxpnc/data/kyt/ref/latn_kor/kor_origin_LE.bin";
const char* const kKoreanModelDirectory = "/vxpnc/data/kyt/ref/kor_eng/";
const char* const kKoreanModelFile = "/vxpnc/data/kyt/ref/kor_eng/qd_kor_eng_model.txt";

std::u16string DecomposeHangul(const std::u16string& text) {
  std::u16string out;
  for (char16_t unit : text) {
    // Units outside the precomposed range pass through, so text that is already decomposed comes
    // out unchanged.
    if (unit < 0xAC00 || unit > 0xD7A3) {
      out += unit;
      continue;
    }
    // 울 (U+C6B8) has index 6840: 6840 / 588 = 11 gives U+110B, 244 % 21 = 13 gives U+116E, and
    // remainder 8 gives the final U+11AF.
    const int index = unit - 0xAC00;
    out += static_cast<char16_t>(0x1100 + index / (21 * 28));
    out += static_cast<char16_t>(0x1161 + (index / 28) % 21);
    // Remainder 0 means no final consonant; the base is one below the first final, so remainder 1
    // gives U+11A8.
    if (index % 28 != 0) out += static_cast<char16_t>(0x11A7 + index % 28);
  }
  return out;
}

std::vector<std::u16string> KoreanSurnames() {
  return {u"김", u"이", u"박", u"정", u"최",   u"조",   u"강",   u"윤",  u"장", u"신", u"한",
          u"오", u"서", u"전", u"권", u"황",   u"송",   u"안",   u"임",  u"류", u"홍", u"양",
          u"유", u"고", u"문", u"손", u"배",   u"백",   u"허",   u"노",  u"남", u"심", u"주",
          u"하", u"곽", u"성", u"차", u"우",   u"나",   u"진",   u"민",  u"지", u"엄", u"변",
          u"원", u"방", u"채", u"천", u"남궁", u"선우", u"제갈", u"황보"};
}

std::string KoreanDictionaryImage(const std::vector<std::u16string>& keys) {
  Rook7Writer::Options options;
  options.value_size = 2;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> entries;
  for (const std::u16string& key : keys) entries.push_back({key, Rook7Value16(1)});
  writer.AddEntryPoint("main", entries);
  return writer.Build();
}

// Each cloud emits one jamo through one emitting state (the same topology
// for all, as the garbage model needs): j ᄌ, o ᅩ, hn ᆫ, n ᆫ, m ᄆ, a ᅦ,
// r ᄅ, y ᅵ; the names john, jon and mary.
HmmModelDef KoreanEnglishModel() {
  HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}};
  const char* const clouds[] = {"j", "o", "hn", "n", "m", "a", "r", "y"};
  const char16_t jamo[] = {0x110C, 0x1169, 0x11AB, 0x11AB, 0x1106, 0x1166, 0x1105, 0x1175};
  for (const char* symbol : clouds) m.clouds.push_back({symbol, 0, ""});
  // Seven observations serve eight clouds, because hn and n both emit U+11AB.
  m.observations = {"\u110C", "\u1169", "\u11AB", "\u1106", "\u1166", "\u1105", "\u1175"};
  for (size_t i = 0; i < 8; ++i) {
    // Clouds are numbered from 2, as 0 and 1 are the start and end nodes in the paths below.
    const size_t c = i + 2;
    m.transitions[{c, 0, 1}] = 1.0;
    m.transitions[{c, 1, 2}] = 1.0;
    m.emissions[{c, 1, jamo[i]}] = 1.0;
  }
  // From 0 to 1 the products are 0.5 * 0.6 = 0.3 for j-o-hn, 0.5 * 0.4 = 0.2 for j-o-n and 0.5 for
  // m-a-r-y, so john outranks jon.
  m.paths = {{{0, 2}, 0.5}, {{2, 3}, 1.0}, {{3, 4}, 0.6}, {{3, 5}, 0.4},
             {{4, 1}, 1.0}, {{5, 1}, 1.0}, {{0, 6}, 0.5}, {{6, 7}, 1.0},
             {{7, 8}, 1.0}, {{8, 9}, 1.0}, {{9, 1}, 1.0}};
  m.names = {{{2, 3, 4}, {1, 1, 1, 0.6, 1}}, {{2, 3, 5}, {1, 1, 1, 0.3, 1}}, {{6, 7, 8, 9}, {}}};
  return m;
}

void WriteFileUnder(const std::string& root, const std::string& relative,
                    const std::string& bytes) {
  // Joined as strings: the path operator / would drop the root, since the relative paths here
  // begin with a slash.
  const std::filesystem::path path(root + relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteKoreanSurnames(const std::string& root) {
  WriteFileUnder(root, kKoreanSurnameFile, KoreanDictionaryImage(KoreanSurnames()));
}

void WriteKoreanOrigins(const std::string& root) {
  WriteFileUnder(root, kKoreanOriginFile,
                 KoreanDictionaryImage({DecomposeHangul(u"서울"), DecomposeHangul(u"부산")}));
}

void WriteKoreanModel(const std::string& root) {
  const std::string directory = root + kKoreanModelDirectory;
  std::filesystem::create_directories(directory);
  const HmmModelFiles files = WriteHmmModel(KoreanEnglishModel(), directory);
  // The description must end up under the fixed name; a file already there from an earlier run is
  // replaced.
  std::filesystem::rename(files.description, root + kKoreanModelFile);
}

void WriteKoreanData(const std::string& root) {
  WriteKoreanSurnames(root);
  WriteKoreanOrigins(root);
  WriteKoreanModel(root);
}

} // namespace qdtest
