#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes "TEMP.DAT" must hold for Values: each value's four bytes, lowest
// first, worked out here rather than by the encoder under test.
constexpr std::string ScratchBytes(const std::vector<std::int32_t>& Values) {
    std::string Bytes;
    for (const std::int32_t Value : Values) {
        const auto Bits = static_cast<std::uint32_t>(Value);
        for (int Shift = 0; Shift < 32; Shift += 8) Bytes += static_cast<char>((Bits >> Shift) & 0xFF);
    }
    return Bytes;
}
