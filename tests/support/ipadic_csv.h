// Reads the source CSV files of IPADIC (Debian's mecab-ipadic, installed
// with mecab-ipadic-utf8, under /usr/share/mecab/dic/ipadic/; EUC-JP): one
// entry per line, "surface,left id,right id,cost,pos1,pos2,pos3,pos4,
// conjugation type,conjugation form,base form,reading,pronunciation".
//
//   for (const qdtest::IpadicEntry& e : qdtest::ReadIpadic()) use(e.surface);
//
// Missing files throw std::runtime_error naming the package.
#ifndef QD_TEST_SUPPORT_IPADIC_CSV_H
#define QD_TEST_SUPPORT_IPADIC_CSV_H

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

inline constexpr char kIpadicPackage[] = "mecab-ipadic-utf8";

struct IpadicEntry {
  std::u16string surface;
  int leftId = 0;
  int rightId = 0;
  int cost = 0;
  // pos1..pos4, conjugation type and form, base form, reading,
  // pronunciation, as written ("*" for none; the last two may be missing).
  std::vector<std::u16string> features;
  std::string file; // the CSV's file name, e.g. "Noun.csv"
};

const char* IpadicDir();
// Every entry of every CSV file of the directory, files in name order.
std::vector<IpadicEntry> ReadIpadic(const std::string& dir = IpadicDir());
// The distinct surfaces, in the order of first appearance.
std::vector<std::u16string> IpadicSurfaces(const std::vector<IpadicEntry>& entries);

} // namespace qdtest

#endif
