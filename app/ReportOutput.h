#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Lines written to a file descriptor through a large buffer, so that a long
// report costs few system calls. Raises Exception when the output fails.
class ReportOutput {
public:
    explicit ReportOutput(int Handle);
    ~ReportOutput() = default;
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    void WriteLine(std::string_view Line) {
        if (Line.size() + 1 > static_cast<std::size_t>(FLimit - FEnd)) Flush();
        if (Line.size() + 1 > kCapacity) {
            WriteAll(Line.data(), Line.size());
            WriteAll("\n", 1);
            return;
        }
        CopyShort(FEnd, Line.data(), Line.size());
        FEnd += Line.size();
        *FEnd++ = '\n';
    }

    void Flush();

private:
    // Copies Size bytes as two overlapping copies of a fixed size, which
    // compile to a few moves, where a library call would cost more than a
    // short line.
    static void CopyShort(char* To, const char* From, std::size_t Size) {
        if (Size >= 16 && Size <= 32) {
            std::memcpy(To, From, 16);
            std::memcpy(To + Size - 16, From + Size - 16, 16);
        } else if (Size >= 8 && Size < 16) {
            std::memcpy(To, From, 8);
            std::memcpy(To + Size - 8, From + Size - 8, 8);
        } else if (Size > 0) {
            std::memcpy(To, From, Size);
        }
    }

    void WriteAll(const char* Data, std::size_t Size);

    static constexpr std::size_t kCapacity = 256 * 1024;
    int FHandle;
    std::unique_ptr<char[]> FData;
    char* FEnd;
    char* FLimit;
};
