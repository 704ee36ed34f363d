#pragma once

#include <algorithm>
#include <cstddef>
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
        FEnd = std::copy(Line.begin(), Line.end(), FEnd);
        *FEnd++ = '\n';
    }

    void Flush();

private:
    void WriteAll(const char* Data, std::size_t Size);

    static constexpr std::size_t kCapacity = 256 * 1024;
    int FHandle;
    std::unique_ptr<char[]> FData;
    char* FEnd;
    char* FLimit;
};
