// Python programs over python3-fake-factory's person lists. Such a program
// prints one name a line as hexadecimal code points, so that names of every
// script come back intact whatever the locale of the pipe.
//
// Free of GoogleTest, so that benchmarks can use it; tests take the names
// through faker_names.h, which turns a failed run into a test failure.
#ifndef QD_TEST_SUPPORT_FAKER_PROGRAM_H
#define QD_TEST_SUPPORT_FAKER_PROGRAM_H

#include "process_runner.h"

#include <string>
#include <string_view>
#include <vector>

namespace qdtest {

// The program that prints the first and last names of the locales (ar_AA,
// ar_SA, fa_IR, ...), each name once per locale, in sorted order.
std::string FakerNamesProgram(const std::vector<std::string>& locales);

// The program that prints a locale's last names, each line "L" and the code
// points, then its first names, each line "F" and the code points, each
// list sorted and without repeats.
std::string FakerNamePartsProgram(const std::string& locale);

// Runs the program with python3; a missing interpreter or faker module is
// reported with the package to install (python3-fake-factory).
ProcessResult RunFakerProgram(const std::string& program);

// The names of such a program's output as UTF-16 texts, empty lines left out.
std::vector<std::u16string> FakerOutputNames(std::string_view output);

// The last and the first names of FakerNamePartsProgram's output.
void FakerOutputNameParts(std::string_view output, std::vector<std::u16string>& lastNames,
                          std::vector<std::u16string>& firstNames);

} // namespace qdtest

#endif
