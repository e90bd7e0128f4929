// The inflected forms of five irregular verbs (いる, できる, する, しまう,
// 来る) with their dictionary forms: 921 keys in a character automaton of
// three arrays. gCharacters holds the edge characters and gTransitions the
// state each edge leads to; the edges of state s are the indices
// gOffsets[s] to gOffsets[s + 1] - 1. Equal suffixes of the keys share
// their states, so 488 edges serve the 921 keys.
//
// An edge U+FFFC marks its state as accepting: the state it leads to
// begins the output, read by following the first edge of each state (its
// character is the next unit of the dictionary form) until an edge leads to
// kOutputEnd, which has no edges. State 162 has no edges either and is
// never reached.
//
// A text is read from kRoot by its longest prefix that the automaton
// follows; the form is given only when the state reached is accepting, so
// a shorter key is never tried again (きましたね reads as きました, and
// いらな... never falls back to い...).
#include "ja_analyzer/japanese_morpheme.h"

#include <cstdint>
#include <iterator>

namespace {

// Edges of one state stand side by side, in no order that the search relies on. In the states that
// spell an output, though, the first edge is the only one read, so it must stay first. Adding or
// removing an edge shifts every later index, which means changing gTransitions at the same place
// and every later entry of gOffsets.
constexpr char16_t gCharacters[] = {
    u'た',     u'っ',     u'な',     u'ま',     u'ら',     u'り',     u'る',     u'れ',
    u'た',     u'て',     u'ま',     u'れ',     u'い',     u'さ',     u'な',     u'ま',
    u'よ',     u'ら',     u'せ',     u'れ',     u'た',     u'て',     u'な',     u'ま',
    u'よ',     u'ろ',     u'る',     u'れ',     u'き',     u'さ',     u'い',     u'さ',
    u'た',     u'て',     u'な',     u'ま',     u'よ',     u'ら',     u'れ',     u'\uFFFC',
    u'す',     u'ら',     u'り',     u'ろ',     u'た',     u'い',     u'か',     u'く',
    u'け',     u'い',     u'し',     u'す',     u'せ',     u'な',     u'ま',     u'\uFFFC',
    u'ま',     u'ば',     u'\uFFFC', u'い',     u'か',     u'が',     u'く',     u'け',
    u'げ',     u'さ',     u'す',     u'そ',     u'め',     u'ら',     u'り',     u'気',
    u'\uFFFC', u'し',     u'す',     u'せ',     u'ば',     u'さ',     u'し',     u'す',
    u'せ',     u'そ',     u'い',     u'う',     u'れ',     u'\uFFFC', u'う',     u'い',
    u'で',     u'き',     u'す',     u'く',     u'な',     u'こ',     u'さ',     u'し',
    u'来',     u'い',     u'か',     u'が',     u'く',     u'け',     u'げ',     u'さ',
    u'す',     u'そ',     u'め',     u'気',     u'た',     u'て',     u'ら',     u'る',
    u'た',     u'て',     u'る',     u'\uFFFC', u'ら',     u'り',     u'ろ',     u'い',
    u'か',     u'が',     u'く',     u'け',     u'さ',     u'い',     u'う',     u'え',
    u'お',     u'し',     u'す',     u'せ',     u'っ',     u'わ',     u'\uFFFC', u'ま',
    u'ば',     u'た',     u'て',     u'な',     u'ま',     u'よ',     u'る',     u'れ',
    u'い',     u'る',     u'い',     u'し',     u'す',     u'せ',     u'い',     u'\uFFFC',
    u'う',     u'\uFFFC', u'ら',     u'り',     u'ろ',     u'っ',     u'て',     u'れ',
    u'た',     u'て',     u'ょ',     u'\uFFFC', u'ま',     u'れ',     u'ん',     u'い',
    u'か',     u'く',     u'け',     u'し',     u'す',     u'せ',     u'い',     u'来',
    u'っ',     u'ろ',     u'り',     u'\uFFFC', u'な',     u'ぎ',     u'た',     u'て',
    u'ょ',     u'\uFFFC', u'れ',     u'\uFFFC', u'ば',     u'ん',     u'さ',     u'ざ',
    u'ず',     u'せ',     u'な',     u'ぬ',     u'ね',     u'む',     u'れ',     u'ん',
    u'た',     u'つ',     u'て',     u'ま',     u'や',     u'易',     u'\uFFFC', u'べ',
    u'ま',     u'\uFFFC', u'さ',     u'ざ',     u'ず',     u'た',     u'つ',     u'て',
    u'な',     u'ぬ',     u'ね',     u'ば',     u'べ',     u'ま',     u'む',     u'や',
    u'よ',     u'ら',     u'る',     u'れ',     u'ろ',     u'ん',     u'易',     u'\uFFFC',
    u'さ',     u'ざ',     u'ず',     u'た',     u'つ',     u'て',     u'な',     u'ぬ',
    u'ね',     u'べ',     u'ま',     u'む',     u'や',     u'よ',     u'ら',     u'る',
    u'れ',     u'ろ',     u'ん',     u'易',     u'れ',     u'す',     u'っ',     u'ら',
    u'て',     u'れ',     u'い',     u'る',     u'な',     u'ま',     u'\uFFFC', u'ま',
    u'\uFFFC', u'ば',     u'る',     u'う',     u'た',     u'て',     u'ょ',     u'\uFFFC',
    u'ま',     u'れ',     u'ん',     u'た',     u'て',     u'せ',     u'な',     u'れ',
    u'い',     u'\uFFFC', u'ら',     u'り',     u'ろ',     u'\uFFFC', u'い',     u'か',
    u'く',     u'け',     u'い',     u'し',     u'す',     u'せ',     u'う',     u'ば',
    u'ま',     u'る',     u'\uFFFC', u'ら',     u'り',     u'\uFFFC', u'だ',     u'た',
    u'い',     u'が',     u'く',     u'げ',     u'さ',     u'す',     u'そ',     u'め',
    u'気',     u'\uFFFC', u'ら',     u'さ',     u'る',     u'\uFFFC', u'さ',     u'ざ',
    u'ず',     u'た',     u'つ',     u'て',     u'な',     u'ぬ',     u'ね',     u'べ',
    u'ま',     u'む',     u'よ',     u'ら',     u'る',     u'れ',     u'ろ',     u'ん',
    u'易',     u'\uFFFC', u'い',     u'が',     u'く',     u'げ',     u'さ',     u'す',
    u'そ',     u'め',     u'ら',     u'り',     u'気',     u'つ',     u'し',     u'す',
    u'せ',     u'す',     u'き',     u'し',     u'さ',     u'し',     u'す',     u'せ',
    u'そ',     u'い',     u'し',     u'す',     u'せ',     u'\uFFFC', u'う',     u'れ',
    u'た',     u'さ',     u'し',     u'す',     u'せ',     u'し',     u'い',     u'\uFFFC',
    u'\uFFFC', u'ら',     u'\uFFFC', u'ら',     u'り',     u'ろ',     u'ら',     u'る',
    u'い',     u'か',     u'く',     u'け',     u'る',     u'で',     u'っ',     u'て',
    u'れ',     u'た',     u'て',     u'ょ',     u'\uFFFC', u'ま',     u'れ',     u'ん',
    u'す',     u'せ',     u'ろ',     u'れ',     u'す',     u'せ',     u'\uFFFC', u'い',
    u'く',     u'げ',     u'さ',     u'め',     u'ら',     u'り',     u'気',     u'い',
    u'く',     u'げ',     u'さ',     u'め',     u'気',     u'い',     u'す',     u'せ',
    u'た',     u'て',     u'ず',     u'せ',     u'ぬ',     u'む',     u'れ',     u'ん',
    u'\uFFFC', u'ず',     u'た',     u'て',     u'ぬ',     u'ば',     u'む',     u'よ',
    u'る',     u'ろ',     u'ん',     u'\uFFFC', u'ず',     u'た',     u'て',     u'ぬ',
    u'む',     u'よ',     u'る',     u'ろ',     u'ん',     u'た',     u'て',     u'ょ',
    u'\uFFFC', u'れ',     u'ん',     u'ま',     u'れ',     u'っ',     u'て',     u'れ',
    u'き',     u'た',     u'\uFFFC', u'ら',     u'い',     u'\uFFFC', u'で',     u'\uFFFC',
    u'ら',     u'り',     u'ば',     u'\uFFFC', u'で',     u'う',     u'た',     u'し',
    u'し',     u'\uFFFC', u'り',     u'ろ',     u'た',     u'た',     u'ら',     u'り',
};
// Parallel to gCharacters: entry i is the state that edge i leads to. A byte is enough, since the
// largest target is kOutputEnd, 163.
constexpr uint8_t gTransitions[] = {
    10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  19,  22,  29,  23,  24,  25,  30,
    31,  32,  26,  33,  34,  27,  26,  35,  36,  37,  38,  19,  22,  18,  19,  29,  39,  24,  25,
    21,  40,  26,  41,  41,  42,  43,  41,  44,  45,  46,  41,  47,  48,  49,  50,  51,  40,  52,
    41,  53,  19,  54,  55,  56,  2,   19,  19,  57,  24,  19,  19,  19,  19,  53,  58,  59,  60,
    19,  61,  62,  63,  64,  24,  19,  19,  65,  67,  26,  0,   7,   1,   6,   2,   8,   3,   4,
    5,   9,   19,  54,  55,  56,  2,   19,  19,  57,  24,  19,  19,  26,  26,  66,  26,  26,  26,
    26,  67,  26,  26,  27,  26,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
    81,  67,  82,  26,  83,  84,  85,  86,  87,  84,  88,  89,  26,  19,  58,  59,  60,  90,  40,
    41,  40,  41,  41,  42,  11,  41,  17,  91,  41,  42,  40,  52,  17,  41,  92,  44,  45,  46,
    47,  48,  49,  41,  90,  93,  24,  19,  53,  94,  19,  95,  19,  24,  53,  21,  53,  19,  19,
    96,  97,  19,  98,  94,  19,  21,  19,  98,  19,  99,  100, 19,  101, 102, 94,  53,  103, 23,
    53,  104, 97,  19,  99,  100, 19,  94,  19,  21,  19,  103, 105, 19,  102, 106, 107, 63,  21,
    19,  19,  94,  53,  104, 97,  19,  99,  100, 19,  94,  19,  21,  103, 105, 19,  102, 106, 107,
    63,  21,  19,  19,  94,  31,  90,  108, 26,  26,  36,  26,  26,  109, 110, 111, 112, 111, 113,
    113, 113, 114, 26,  27,  67,  82,  36,  26,  115, 113, 116, 117, 118, 26,  119, 84,  84,  87,
    119, 84,  120, 121, 122, 84,  123, 124, 125, 84,  84,  126, 163, 40,  41,  41,  40,  127, 95,
    19,  55,  19,  19,  19,  57,  24,  19,  19,  53,  19,  128, 19,  53,  129, 97,  19,  130, 100,
    19,  131, 19,  21,  103, 132, 19,  106, 128, 19,  21,  19,  19,  131, 53,  19,  55,  19,  19,
    19,  57,  24,  19,  19,  19,  19,  19,  133, 19,  60,  131, 19,  19,  134, 133, 19,  135, 24,
    19,  133, 19,  60,  53,  19,  136, 32,  112, 137, 138, 139, 140, 113, 111, 67,  26,  111, 113,
    113, 76,  141, 113, 113, 142, 143, 144, 113, 145, 146, 84,  88,  147, 84,  87,  119, 148, 88,
    149, 26,  26,  42,  19,  19,  19,  53,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,
    19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  19,  53,  19,  19,  19,  19,
    19,  19,  19,  19,  19,  19,  53,  19,  19,  19,  19,  19,  19,  19,  19,  19,  150, 113, 76,
    111, 151, 152, 153, 118, 154, 113, 151, 90,  83,  119, 84,  84,  119, 155, 111, 113, 113, 113,
    111, 156, 163, 157, 158, 159, 111, 113, 76,  160, 161, 84,  113,
};
// Needs 16 bits because the offsets run up to 488. State 5, reached by し, has gOffsets[5] = 20 and
// gOffsets[6] = 26, hence the six edges 20 to 25: た, て, な, ま, よ, ろ. Equal neighbours mean a state
// without edges.
constexpr uint16_t gOffsets[] = {
    0,   8,   11,  12,  18,  20,  26,  28,  29,  30,  39,  44,  45,  49,  53,  54,  55,  57,  58,
    72,  73,  76,  77,  82,  83,  84,  85,  86,  87,  97,  108, 112, 115, 119, 125, 134, 136, 137,
    144, 146, 150, 151, 152, 153, 157, 158, 159, 160, 163, 166, 167, 171, 174, 175, 176, 178, 179,
    181, 182, 185, 187, 190, 200, 206, 209, 231, 252, 253, 254, 255, 256, 257, 258, 260, 262, 264,
    267, 268, 271, 274, 275, 277, 280, 281, 285, 286, 290, 294, 295, 296, 297, 298, 301, 303, 304,
    313, 315, 316, 317, 337, 349, 350, 353, 354, 356, 361, 365, 367, 368, 369, 370, 373, 374, 375,
    376, 378, 382, 384, 388, 389, 390, 391, 392, 393, 396, 399, 400, 402, 403, 404, 406, 415, 421,
    424, 426, 432, 443, 453, 456, 458, 459, 460, 461, 462, 463, 464, 465, 466, 468, 469, 471, 474,
    475, 477, 478, 479, 480, 481, 484, 485, 486, 487, 488, 488,
};

// The root's edges are 87 to 96: い, で, き, す, く, な, こ, さ, し, 来.
constexpr unsigned kRoot = 28;
// Only a target, not a state with edges: gOffsets ends at index 163, so there is no entry that
// would close its edge range.
constexpr unsigned kOutputEnd = 163;
// Serves as an edge character like the others, so Follow can test for acceptance with the same
// scan that reads the text.
constexpr char16_t kAccepting = u'\uFFFC';
// The longest dictionary form a lookup writes.
constexpr unsigned kMaxForm = 32;

// The three sizes depend on each other: both edge arrays are indexed by the same number, and 163
// states need 164 offsets. An edit that touches just one array stops the build here.
static_assert(std::size(gCharacters) == 488, "488 edges");
static_assert(std::size(gTransitions) == 488, "one target per edge");
static_assert(std::size(gOffsets) == 164, "the edges of states 0 to 162, and their end");

// Offsets that never fall and end at the number of edges keep each state's range inside the edge
// arrays, so the lookups need no bounds check on the edge index. Equal neighbours are allowed, as
// state 162 needs them (488 and 488).
constexpr bool OffsetsInOrder() {
  for (std::size_t s = 0; s + 1 < std::size(gOffsets); ++s)
    if (gOffsets[s] > gOffsets[s + 1]) return false;
  return gOffsets[std::size(gOffsets) - 1] == std::size(gCharacters);
}
// A byte could hold up to 255, but gOffsets has nothing past index 163. With this limit, any
// target below kOutputEnd can be used as s and s + 1 in gOffsets.
constexpr bool TransitionsInRange() {
  for (uint8_t t : gTransitions)
    if (t > kOutputEnd) return false;
  return true;
}
static_assert(OffsetsInOrder(), "every state's edges lie inside the edge arrays");
static_assert(TransitionsInRange(), "every edge leads to a state");
// kRoot is a bare number, so a renumbering of the states could leave it pointing at another state;
// this ties it to its ten edges.
static_assert(gOffsets[kRoot] == 87 && gOffsets[kRoot + 1] == 97, "the root's ten edges");

constexpr bool RootCharacters() {
  // One character for each of the edges 87 to 96, in table order; the loop stops at ten and leaves
  // out the literal's terminator.
  constexpr char16_t kFirst[] = u"いできすくなこさし来";
  for (unsigned i = 0; i < 10; ++i)
    if (gCharacters[87 + i] != kFirst[i]) return false;
  return true;
}
static_assert(RootCharacters(), "the keys' first characters, in the root's order");

// The state the edge of s with character c leads to; kOutputEnd + 1 when
// s has none.
unsigned Follow(unsigned s, char16_t c) {
  // Without this test kOutputEnd would read gOffsets[164], one past the end. The answer for "no
  // edge" is 164 rather than 163, because 163 is itself a real target.
  if (s >= kOutputEnd) return kOutputEnd + 1;
  for (unsigned i = gOffsets[s]; i < gOffsets[s + 1]; ++i)
    if (gCharacters[i] == c) return gTransitions[i];
  return kOutputEnd + 1;
}

} // namespace

// Reads the text down the automaton, then spells the dictionary form from the state the accepting
// edge leads to. For した, edge 95 (し) leads to state 5 and edge 20 (た) to state 32, whose edge 115
// is U+FFFC and leads to 67. From there the first edges give す (to 90) and る (to 163), so the form
// is する. きた reaches state 90 as well, after 来, and shares the final る.
bool QD_JapaneseMorpheme::LookUpVerbForm(const unsigned short* text, unsigned length,
                                         std::vector<unsigned short>& form) {
  if (text == nullptr) return false;
  unsigned s = kRoot;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned next = Follow(s, static_cast<char16_t>(text[i]));
    // s is left at the last state that matched, so the rest of the text is ignored: きたね stops at ね
    // and gives 来る, just as きた does.
    if (next > kOutputEnd) break;
    s = next;
  }
  // A text that stops in the middle of a key fails here: し alone ends in state 5, which has no
  // U+FFFC edge. An empty text fails too, since the root has none either.
  unsigned out = Follow(s, kAccepting);
  if (out > kOutputEnd) return false;
  std::vector<unsigned short> read;
  while (out != kOutputEnd) {
    // Stops the spelling at a state without edges, whose first edge would belong to another state,
    // and at 32 units, which also ends a cycle in the tables. A form of exactly 32 units still
    // passes, because the loop condition is tested first.
    if (out >= kOutputEnd || gOffsets[out] == gOffsets[out + 1] || read.size() == kMaxForm)
      return false;
    // The character and the next state come from the same edge, the first one of out, so both
    // reads must use the same index.
    read.push_back(gCharacters[gOffsets[out]]);
    out = gTransitions[gOffsets[out]];
  }
  // The form is built in read and handed over only when complete: on failure the caller's vector
  // keeps its old content, and on success that content is replaced, not appended to.
  form.swap(read);
  return true;
}
