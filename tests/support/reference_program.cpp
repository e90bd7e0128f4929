/*
 * Turns the outcome of looking up or running an outside program into GoogleTest assertion results,
 * taking the failure text from the process runner.
 */
#include "reference_program.h"

namespace qdtest {

testing::AssertionResult ProgramInstalled(std::string_view program, std::string_view package) {
  if (ProgramOnPath(program)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << MissingProgramMessage(program, package);
}

testing::AssertionResult RanSuccessfully(const ProcessResult& result) {
  if (result.ok()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << result.failure;
}

testing::AssertionResult RunReference(const std::vector<std::string>& command,
                                      std::string_view package, std::string_view input,
                                      std::string* output) {
  ProcessOptions options;
  options.package = std::string(package);
  ProcessResult result = RunProcess(command, input, options);
  *output = std::move(result.output);
  // Moving the output away first does not affect this check, because ok() looks only at
  // result.failure.
  return RanSuccessfully(result);
}

} // namespace qdtest
