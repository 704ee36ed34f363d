#pragma once

#include "LinePrefix.h"
#include "ValueLineFormat.h"

#include <cstdint>
#include <optional>
#include <string>

// Lines formed by a ValueLineFormat from consecutive indices and their
// values, searched by the lines' structure rather than line by line: the
// lead, then an index, which settles which indices can match.
class ValueLineSearch {
public:
    explicit ValueLineSearch(const ValueLineFormat& Format);

    // The first position in [From, To) of the lines whose indices start at
    // FirstIndex and whose values are Values, whose line starts with Prefix.
    std::optional<std::int32_t> Find(const LinePrefix& Prefix, std::int32_t FirstIndex, const std::int32_t* Values,
                                     std::int32_t From, std::int32_t To) const;

private:
    const ValueLineFormat& FFormat;
    std::string FLead;
};
