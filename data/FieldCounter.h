#pragma once

#include "SysUtils.h"

#include <algorithm>
#include <cstdint>

// The field count of a header line, fed in pieces: after trimming characters
// of code 32 or less, an empty header has 0 fields; otherwise every comma
// counts, plus one when the last character is not a comma.
class FieldCounter {
public:
    void Feed(const char* First, const char* Last) {
        FCommas += std::count(First, Last, ',');
        for (const char* P = Last; P != First;) {
            if (!IsControlOrSpace(*--P)) {
                FLast = *P;
                FAny = true;
                break;
            }
        }
    }

    std::int64_t Count() const {
        if (!FAny) return 0;
        return FCommas + (FLast != ',' ? 1 : 0);
    }

private:
    std::int64_t FCommas = 0;
    char FLast = 0;
    bool FAny = false;
};
