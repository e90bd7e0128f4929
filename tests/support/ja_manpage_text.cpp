/*
 * Walks the manual directory for gzip files, then unpacks page after page through a gzip process
 * and strips the troff markup until enough texts are gathered. Nothing is cached between calls.
 */
#include "ja_manpage_text.h"

#include "process_runner.h"
#include "zh_manpage_text.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace qdtest {

std::vector<std::u16string> JaManPageTexts(std::size_t limit) {
  std::vector<std::string> paths;
  std::error_code ec;
  // With the error code, a missing directory ends the loop instead of throwing, and the empty list
  // leads to the message below.
  for (auto it = std::filesystem::recursive_directory_iterator(kJaManPageDirectory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string p = it->path().string();
    if (it->is_regular_file() && p.size() > 3 && p.compare(p.size() - 3, 3, ".gz") == 0)
      paths.push_back(p);
  }
  if (paths.empty())
    throw std::runtime_error(std::string("no manual pages under ") + kJaManPageDirectory +
                             ": install the Debian package 'manpages-ja'");
  // Directory order is unspecified; sorting makes a limit pick the same pages each time.
  std::sort(paths.begin(), paths.end());
  std::vector<std::u16string> texts;
  for (const std::string& path : paths) {
    // The limit counts texts kept, not pages tried: a failed or empty page is replaced by the next
    // one.
    if (limit != 0 && texts.size() >= limit) break;
    ProcessOptions options;
    options.package = "gzip";
    const ProcessResult r = RunProcess({"gzip", "-dc", path}, {}, options);
    if (!r.ok()) continue;
    std::u16string text = Utf16Of(TroffText(r.output));
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

} // namespace qdtest
