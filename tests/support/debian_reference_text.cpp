/*
 * Loads one edition of an installed manual by running gzip on it and converting the output to
 * UTF-16.
 */
#include "debian_reference_text.h"

#include "process_runner.h"
#include "zh_manpage_text.h"

#include <stdexcept>
#include <sys/stat.h>

namespace qdtest {

std::u16string DebianReferenceText(const std::string& edition) {
  const std::string path = "/usr/share/debian-reference/debian-reference." + edition + ".txt.gz";
  struct stat st;
  // Checked before gzip runs, so that a missing manual names its own package and not gzip's.
  if (stat(path.c_str(), &st) != 0)
    throw std::runtime_error("missing " + path + ": install the Debian package 'debian-reference-" +
                             edition + "'");
  ProcessOptions options;
  options.package = "gzip";
  const ProcessResult r = RunProcess({"gzip", "-dc", path}, {}, options);
  if (!r.ok()) throw std::runtime_error(path + ": " + r.failure);
  return Utf16Of(r.output);
}

} // namespace qdtest
