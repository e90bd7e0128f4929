/*
 * Loads a whole Unihan text file into memory and hands its records one at a time to a callback. A
 * plain file wins over a .bz2 one, and that over the zip, with outside programs doing the
 * unpacking. A line that is neither empty, a comment nor a three-column record ends the run with
 * an exception, after the callback has seen the records before it.
 */
#include "unihan_file.h"

#include "process_runner.h"
#include "ucd_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace qdtest {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The whole text of the file: as it is, from its .bz2 form, or from
// Unihan.zip, whichever the folder has.
std::string ReadUnihanText(const std::string& dir, const std::string& file) {
  const std::string plain = dir + "/" + file;
  if (Exists(plain)) {
    std::ifstream in(plain);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ProcessResult run;
  if (Exists(plain + ".bz2")) {
    run = RunProcess({"bzcat", plain + ".bz2"}, {}, {"bzip2", 60});
  } else if (Exists(dir + "/Unihan.zip")) {
    run = RunProcess({"unzip", "-p", dir + "/Unihan.zip", file}, {}, {"unzip", 60});
  } else {
    throw std::runtime_error("cannot find the Unihan file " + plain + " (nor .bz2, nor " + dir +
                             "/Unihan.zip): install the Debian package " + kUcdPackage);
  }
  if (!run.ok()) throw std::runtime_error("reading " + file + ": " + run.failure);
  return run.output;
}

} // namespace

void ForEachUnihanRecord(std::string_view file,
                         const std::function<void(const UnihanRecord&)>& record,
                         std::string_view dir) {
  const std::string name(file);
  const std::string text = ReadUnihanText(std::string(dir), name);
  std::istringstream lines(text);
  // Reused for every line, so a callback must copy what it wants to keep from the record.
  UnihanRecord r;
  std::size_t number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab1 = line.find('\t');
    // A missing first tab is carried over as npos, so testing tab2 alone below covers both tabs.
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (line.compare(0, 2, "U+") != 0 || tab2 == std::string::npos)
      throw std::runtime_error(name + ":" + std::to_string(number) + ": not a Unihan record");
    // For a line starting "U+4E00" tab1 is 6, so the four digits "4E00" are cut out and read as
    // 0x4E00.
    r.codePoint = static_cast<std::uint32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
    r.field = line.substr(tab1 + 1, tab2 - tab1 - 1);
    r.value = line.substr(tab2 + 1);
    if (!r.value.empty() && r.value.back() == '\r') r.value.pop_back();
    record(r);
  }
}

} // namespace qdtest
