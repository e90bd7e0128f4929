/*
 * Runs Tcl scripts through RunProcess and quotes text for them. TclScript writes its script once
 * into its own scratch directory, so Run can be repeated while the object lives; RunTclScript uses
 * a temporary that lasts for one run.
 */
#include "tcl_shell.h"

#include <cstdio>

namespace qdtest {

// Needs dir_ declared before path_, so that the directory exists when write is called.
TclScript::TclScript(std::string_view script) : path_(dir_.write("script.tcl", script)) {}

ProcessResult TclScript::Run(const std::vector<std::string>& args, std::string_view input,
                             double timeout_seconds) const {
  std::vector<std::string> command = {kTclProgram, path_};
  command.insert(command.end(), args.begin(), args.end());
  ProcessOptions options;
  options.package = kTclPackage;
  options.timeout_seconds = timeout_seconds;
  return RunProcess(command, input, options);
}

ProcessResult RunTclScript(std::string_view script, const std::vector<std::string>& args,
                           std::string_view input, double timeout_seconds) {
  return TclScript(script).Run(args, input, timeout_seconds);
}

std::string TclQuoted(std::u16string_view text) {
  std::string out = "\"";
  char buf[8];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
    out += buf;
  }
  return out + "\"";
}

} // namespace qdtest
