// The English words of place names that the BGN normaliser leaves in Latin.
#include <string_view>

#include "arabic/bgn_to_msa.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Lower case; C stands for ch as the normaliser writes it.
constexpr std::u16string_view kEnglishWords[] = {
    u"airfield",     u"airport",    u"anchorage", u"anCorage",  u"area",       u"army",
    u"base",         u"basin",      u"bed",       u"blue",      u"bluff",      u"borders",
    u"boundaries",   u"boundary",   u"branch",    u"branC",     u"bridge",     u"brook",
    u"bungalow",     u"canal",      u"cataract",  u"cemetary",  u"cemetery",   u"central",
    u"channel",      u"chief",      u"Cief",      u"chimney",   u"Cimney",     u"china",
    u"Cina",         u"cliff",      u"council",   u"cove",      u"cradle",     u"creek",
    u"crossing",     u"dam",        u"deep",      u"delta",     u"depression", u"desert",
    u"distributary", u"district",   u"dogs",      u"drain",     u"dunes",      u"désert",
    u"east",         u"eastern",    u"embassy",   u"false",     u"farm",       u"field",
    u"fig",          u"force",      u"ford",      u"foreign",   u"forest",     u"fort",
    u"frontiers",    u"gateway",    u"gold",      u"gordon's",  u"graham",     u"great",
    u"green",        u"group",      u"gulf",      u"half",      u"harbor",     u"harbour",
    u"hills",        u"his",        u"horseshoe", u"house",     u"industrial", u"industry",
    u"inner",        u"inspection", u"island",    u"islands",   u"islet",      u"kingdom",
    u"lagoon",       u"lake",       u"majesty's", u"mesa",      u"military",   u"militia",
    u"minor",        u"moon",       u"mountain",  u"mountains", u"municipal",  u"nile",
    u"nine",         u"north",      u"northeast", u"northern",  u"northwest",  u"number",
    u"oases",        u"of",         u"oilfield",  u"outer",     u"pass",       u"peak",
    u"peninsula",    u"petroleum",  u"pilgrims",  u"pipeline",  u"plain",      u"plateau",
    u"point",        u"police",     u"pond",      u"pools",     u"port",       u"post",
    u"project",      u"protected",  u"province",  u"pumping",   u"pyramids",   u"quarter",
    u"railroad",     u"railway",    u"range",     u"rapids",    u"reach",      u"reaC",
    u"reef",         u"region",     u"republic",  u"reserved",  u"reservoir",  u"rest",
    u"ridge",        u"river",      u"road",      u"rock",      u"rural",      u"sand",
    u"sea",          u"sheet",      u"sheikhdom", u"shoal",     u"shrine",     u"south",
    u"southeast",    u"southern",   u"southwest", u"station",   u"stream",     u"sugar",
    u"swamp",        u"temple",     u"terminal",  u"territory", u"the",        u"tomb",
    u"tombs",        u"town",       u"treatment", u"tree",      u"triangle",   u"valley",
    u"village",      u"water",      u"wells",     u"west",      u"western",    u"white",
    u"wild",
};
// The array takes its size from the initialiser, so adding or removing a word stops the build
// until 175 is changed to match.
static_assert(sizeof(kEnglishWords) / sizeof(kEnglishWords[0]) == 175);

} // namespace

// Scans the list from the start and compares whole words, so the order of entries doesn't affect
// the answer. Nothing is stemmed: "islands" matches because it has its own entry beside "island",
// while "lakes" fails although "lake" is listed. An empty word returns false, since no entry is
// empty.
bool IsEnglishGeographicWord(const qd_ustring& word) {
  for (std::u16string_view entry : kEnglishWords) {
    // Equal lengths are required before any unit is read, which keeps word[i] in range in the loop
    // below.
    if (entry.size() != word.size()) continue;
    bool same = true;
    for (size_t i = 0; i < entry.size() && same; ++i) {
      const uint16_t u = word[i];
      const uint16_t lowered = u >= 'A' && u <= 'Z' ? static_cast<uint16_t>(u + 32) : u;
      // The unit is tried as it stands and then lowered, because a capital C in an entry is
      // significant. "Cief" matches the entry "Cief" through the first test, and "Chief" matches
      // "chief" through the second, but "cief" matches nothing, as a small c is never raised. Only
      // A to Z are lowered: "Désert" is found, while "DÉSERT" is not, its É staying a capital.
      same = u == entry[i] || lowered == entry[i];
    }
    if (same) return true;
  }
  return false;
}

} // namespace internal
} // namespace kyt
} // namespace qd
