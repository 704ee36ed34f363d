#pragma once

// The table conversion done the plain, slow way: every stage builds a whole
// list in memory before the next one starts. It shares no code with the data
// library, so that the two can be compared on any input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class Failure { None, InvalidValue, UnterminatedQuote };

struct Outcome {
    std::int64_t DataCount = 0;        // lines - 1, or 0
    std::int64_t FieldCount = 0;
    std::vector<std::int32_t> Values;  // every value converted (before the failure, if any)
    Failure Error = Failure::None;
    std::string Token;                 // on InvalidValue: the trimmed token text, full length
    std::int64_t Line = 0;             // on a failure: 1-based line where the token / quote starts
};

Outcome Convert(std::string_view Table);

}  // namespace oracle
