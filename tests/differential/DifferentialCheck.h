#pragma once

#include <string>
#include <string_view>

namespace differential {

// Writes Table as "TEST.TXT" in the current directory, converts it with
// TRawDataFile and with the list-based oracle, and compares the counts, the
// bytes of "TEMP.DAT", the outcome (error kind and message), a sample of
// GetData answers in and out of range and the report. Returns the first difference found,
// described for a person, or an empty text when the two agree.
std::string FirstDifference(std::string_view Table);

// FirstDifference on the path the environment selects, then on a sequential
// plain path and a parallel default path whose chunk sizes are drawn from
// Table, so that chunk boundaries fall anywhere in it, and on the word path. The difference found
// comes with its path.
std::string FirstDifferenceOnEachPath(std::string_view Table);

}  // namespace differential
