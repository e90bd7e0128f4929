// The spacing correction list jov-asp.dic: known strings with the places
// of their spaces, which override the pair statistics when a chunk is
// re-spaced. One process-wide list, read at every engine start that asks
// for automatic spacing and freed at its end.
//
// The file is EUC-KR text. Its first line and every line beginning with
// ';' are comments. A data line is either the text spaced as it should be
// and ended by '$' (form 1), or the joined text, one space or tab, and its
// position string (form 2): one character per space, '0' plus the byte
// offset within the joined text before which the space stands (':' is 10,
// ';' 11 and so on in ASCII order). Form 1 lines are turned into form 2 at
// load, their position strings listing the offsets in descending order.
//
// Lookups search the list by binary search, so it must be sorted: a file
// whose entries are out of order is sorted and rewritten in form 2 (with a
// fixed header and without its comments). The rewrite goes to a new file
// in the same directory that replaces the old one only once it is
// complete; when it cannot be written the old file stays and the sorted
// list is used all the same.
//
// At most kMaxSpacingCorrections entries are read; the rest of a longer
// file is ignored.
#ifndef QD_HWR_ENGINE_SPACING_CORRECTION_LIST_H
#define QD_HWR_ENGINE_SPACING_CORRECTION_LIST_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qd::hwr::engine {

constexpr std::size_t kMaxSpacingCorrections = 50000;

struct SpacingCorrection {
  std::string joined;    // the text without its spaces
  std::string positions; // one character per space, '0' + offset
};

// Reads the list from a file, replacing the list held before. Returns 0,
// or -1 when the file cannot be opened or read (the list is then empty
// and not loaded).
int LoadSpacingCorrectionList(const char* path);

// Writes the entries in form 2 behind the fixed header and the closing
// dashed line, through a new file that replaces `path` once complete.
// Returns 0, or -1 when the file could not be written (`path` unchanged).
int WriteSpacingCorrectionList(const char* path, const std::vector<SpacingCorrection>& entries);

// The entries of a file's text in file order, normalised to form 2 and
// cut at kMaxSpacingCorrections.
std::vector<SpacingCorrection> ParseSpacingCorrections(std::string_view text);

// Empties the list and clears its loaded flag.
void FreeSpacingCorrectionList();

bool SpacingCorrectionListLoaded();
void SetSpacingCorrectionListLoaded(bool loaded);

// The sorted entries.
const std::vector<SpacingCorrection>& SpacingCorrections();

// The entry whose joined text is a prefix of `text`, found by the list's
// binary search, or null; null also when the list is not loaded.
const SpacingCorrection* FindSpacingCorrection(std::string_view text);

} // namespace qd::hwr::engine

#endif
