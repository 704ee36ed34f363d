#include "ValueLineSearch.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// The first index in [Begin, End) whose decimal text starts with Digits.
std::optional<std::int64_t> FirstWithDecimalPrefix(const std::string& Digits, std::int64_t Begin, std::int64_t End) {
    if (Digits.size() > 10) return std::nullopt;
    if (Digits.front() == '0') {
        if (Digits.size() == 1 && Begin <= 0 && 0 < End) return 0;
        return std::nullopt;
    }
    // Indices with one more digit each time: [Low, High) = [D, D + 1) * 10^k.
    std::int64_t Low = std::stoll(Digits);
    std::int64_t High = Low + 1;
    for (; Low < End; Low *= 10, High *= 10) {
        const std::int64_t Candidate = std::max(Begin, Low);
        if (Candidate < High) return Candidate;
    }
    return std::nullopt;
}

}  // namespace

ValueLineSearch::ValueLineSearch(const ValueLineFormat& Format) : FFormat(Format) {
    // What the lines of two indices share up to the first index digit.
    const std::string Zero = FFormat.Line(0, 0);
    const std::string One = FFormat.Line(1, 0);
    const auto Differ = std::mismatch(Zero.begin(), Zero.end(), One.begin(), One.end()).first;
    FLead.assign(Zero.begin(), Differ);
}

std::optional<std::int32_t> ValueLineSearch::Find(const LinePrefix& Prefix, std::int32_t FirstIndex,
                                                   const std::int32_t* Values, std::int32_t From,
                                                   std::int32_t To) const {
    if (From >= To || Prefix.MissesAscii()) return std::nullopt;
    const std::string& Wanted = Prefix.Bytes();
    if (Wanted.size() <= FLead.size()) {
        if (Prefix.IsPrefixOf(FLead)) return From;
        return std::nullopt;
    }
    if (!Prefix.StartsWith(FLead)) return std::nullopt;
    const auto DigitsEnd = std::find_if(Wanted.begin() + static_cast<std::ptrdiff_t>(FLead.size()), Wanted.end(),
                                        [](char Byte) { return !std::isdigit(static_cast<unsigned char>(Byte)); });
    const std::string Digits(Wanted.begin() + static_cast<std::ptrdiff_t>(FLead.size()), DigitsEnd);
    if (Digits.empty()) return std::nullopt;
    const std::int64_t Begin = std::int64_t{FirstIndex} + From;
    const std::int64_t End = std::int64_t{FirstIndex} + To;
    const auto Index = FirstWithDecimalPrefix(Digits, Begin, End);
    if (!Index) return std::nullopt;
    const auto Position = static_cast<std::int32_t>(*Index - FirstIndex);
    if (DigitsEnd == Wanted.end()) return Position;
    // The text goes on past the index, which must then be Digits itself.
    if (std::to_string(*Index) != Digits || !Prefix.IsPrefixOf(FFormat.Line(static_cast<std::int32_t>(*Index), Values[Position]))) {
        return std::nullopt;
    }
    return Position;
}
