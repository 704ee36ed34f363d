#pragma once

#include <string>
#include <vector>

// Pieces that a fast reader must hand over to the byte rule, or read exactly
// as the rule does: quotes in every position, line ends and their pairs,
// empty tokens, blanks, signs alone, values at and past the range's edges,
// runs of zeros, and bytes that no value holds. The tests put each one after
// stretches of every length, so that it falls at every offset of a block.
inline const std::vector<std::string>& AwkwardPieces() {
    static const std::vector<std::string> kPieces = {
        // line ends, separators and bytes between tokens
        "\r\n", "\r", "\r\r\n", "\n\n", "\r\n\r\n", "\n\r", "\n,", ",,", "  ", " , ", " ,\t,", "\t\x01\x20",
        // bare tokens that are not values
        "x", "\xE9", std::string("\0", 1), "-", "+", "--1", "+-1", "1-2", "1:2", "/9", "12\"3", "5\"6\"",
        // values at the range's edges and past them, long runs of digits
        "2147483647", "-2147483648", "2147483648", "+2147483648", "-2147483649", "4294967296", "9999999999",
        "12345678901", "+0000000001", "00000000000000042", "-0000000000000042", "+000000000000042",
        "0000000000000042", "000000000000042", "-00000000000042", "00000000000000000042", "12345678901234567",
        "1234567890123456789012345678901234567890123456789012345678901234567890",
        // quoted tokens
        "\"5\"", "\"5\"6", "\"1\"\"2\"", "\"5\"\"6\"", "\"\"", "\" \"", "\" 1 \"", "\"-\"", "\"+\"", "\"+-1\"",
        "\"- 1\"", "\"1 2\"", "\"1,2\"", "\"x\"", "\"7\r\n\"", "\"7\r\n8\"", "\"\n7\"", "\"7\r\"", "\"12",
        "\"2147483648\"", "\"-2147483649\"", "\"-2147483648\"", "\" +2147483647\t\"", "\"00000000000000042\"",
        "\"-00000000000042\"", "\"12345678901234567\"", ", \"5\"", "\"5\" \"6\"", "\"-12\" , \"3\"",
        std::string("\"\0\"", 3), "\"\xE9\""};
    return kPieces;
}
