#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How a list forms a line from a number when a view asks for it. A line is
// ASCII text: a lead that is the same for every line, the line's index in
// decimal, then text that depends on the value alone and does not begin
// with a digit.
struct ValueLineFormat {
    // Writes the line of Index >= 0 and Value at Out, which has room for
    // MaxLength bytes, followed by '\n'; returns the end.
    using LineWriter = char* (*)(std::int32_t Index, std::int32_t Value, char* Out);

    LineWriter Write;
    std::size_t MaxLength;

    // The line of Index and Value, without its '\n'.
    std::string Line(std::int32_t Index, std::int32_t Value) const {
        std::string Text(MaxLength, '\0');
        const char* End = Write(Index, Value, Text.data());
        Text.resize(static_cast<std::size_t>(End - Text.data()) - 1);
        return Text;
    }
};
