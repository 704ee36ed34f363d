#pragma once

#include "ConversionSettings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace differential {

// Writes Table as "TEST.TXT" in the current directory, converts it with
// TRawDataFile on Settings and with the list-based oracle, and compares the
// outcome (error kind and message), the counts, a sample of GetData answers
// in and out of range, the report and the bytes of "TEMP.DAT", read while the
// instance holds it where the system allows that and once it has ended. Returns the
// first difference found, described for a person, or an empty text when the
// two agree.
std::string FirstDifference(std::string_view Table, const ConversionSettings& Settings);

// FirstDifference on the settings of this process, then with the byte rule
// in sequence and on threads with the fastest path, in chunks whose sizes
// are drawn from Table, so that chunk boundaries fall anywhere in it, and on
// the word path and the AVX2 path (the fastest but one where the processor
// has AVX-512). The difference found comes with its settings.
std::string FirstDifferenceOnEachPath(std::string_view Table);


// "3 thread(s), 17-byte chunks, swar path".
std::string Describe(const ConversionSettings& Settings);

}  // namespace differential
