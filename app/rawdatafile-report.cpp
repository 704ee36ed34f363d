// rawdatafile-report: converts TEST.TXT in the current directory into TEMP.DAT
// and prints the report that the window lists, one line each.

#include "Exceptions.h"
#include "RawDataFile.h"
#include "Report.h"
#include "ReportOutput.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "rawdatafile-report";

void PrintUsage(std::FILE* To) {
    std::fprintf(To,
                 "Usage: %s [--help | --version]\n"
                 "Converts TEST.TXT in the current directory into TEMP.DAT and prints\n"
                 "the row count, the field count and column 0 of every row.\n",
                 kProgram);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (argc == 2) {
        const std::string_view Option = argv[1];
        if (Option == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (Option == "--version") {
            std::printf("%s %s\n", kProgram, RAWDATAFILE_VERSION);
            return 0;
        }
        std::fprintf(stderr, "%s: unknown argument '%s'\n", kProgram, argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    try {
        TRawDataFile Data("TEST.TXT");
        WriteReport(Data, [](std::string_view Text) { WriteAllToOutput(STDOUT_FILENO, Text); });
    } catch (const Exception& Error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, Error.Message().c_str());
        return 1;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, Error.what());
        return 1;
    }
    return 0;
}
