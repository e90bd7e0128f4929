/*
 * Builds each test file as bytes in memory and writes it in one go, replacing any earlier file.
 * Both public writers take their path from Folder, which also creates the directory, so they need
 * no setup and can run in any order. A failed write throws instead of leaving a test to run on
 * partial data.
 */
#include "arabic_voc_root.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "arabic_models_root.h"

namespace qdtest {

const char kVocalisations[] = "_voc_LE.bin";
const char kConsonantClusters[] = "_consonant_cluster_voc_LE.bin";
const char kExtraInformation[] = "_extra_info_voc_LE.bin";

namespace {

// The result is not the folder but the start of a file name inside it, to which callers append a
// suffix.
std::string Folder(const std::string& root, const std::string& code) {
  const std::string folder = root + "/vxpnc/data/kyt/ref/voc/Arab_" + code;
  std::filesystem::create_directories(folder);
  return folder + "/Arab_" + code;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

std::string VocValue(std::initializer_list<std::u16string> strings) {
  std::u16string units;
  for (const std::u16string& s : strings) {
    units += s;
    units += u'\0';
  }
  // The count covers the zero units too: {u"ab", u"c"} gives a, b, 0, c, 0 and so a count of 5. It
  // must fit in 16 bits.
  std::string bytes = Rook7Value16(static_cast<uint16_t>(units.size()));
  for (char16_t u : units) bytes += Rook7Value16(u);
  return bytes;
}

void WriteVocDictionary(const std::string& root, const std::string& code, const std::string& suffix,
                        std::vector<Rook7Entry> entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  Rook7Writer writer(options);
  writer.AddEntryPoint("main", std::move(entries));
  Write(Folder(root, code) + suffix, writer.Build());
}

void WriteVocModel(const std::string& root, const std::string& code,
                   const std::vector<std::u16string>& vocalised) {
  Write(Folder(root, code) + "_voc_model", CharNgramModelText(vocalised, 3));
}

} // namespace qdtest
