// rawdatafile-bench-table: writes one of the benchmark tables of about the
// given size to a file; with --list, names the tables, one per line; with
// --layouts, each table written another way and the plain table it is
// measured against, one pair per line.

#include "TableGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

void PrintTables(std::FILE* To) {
    for (const NamedTable& Each : NamedTables()) {
        // The precision limits each print to size() characters, so the text needs no closing null.
        std::fprintf(To, "%.*s\t%.*s\n", static_cast<int>(Each.Name.size()), Each.Name.data(),
                     static_cast<int>(Each.Description.size()), Each.Description.data());
    }
}

void PrintLayouts(std::FILE* To) {
    for (const NamedTable& Each : NamedTables()) {
        if (Each.Plain.empty()) continue;
        std::fprintf(To, "%.*s\t%.*s\n", static_cast<int>(Each.Name.size()), Each.Name.data(),
                     static_cast<int>(Each.Plain.size()), Each.Plain.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        PrintTables(stdout);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--layouts") {
        PrintLayouts(stdout);
        return 0;
    }
    const NamedTable* Table = argc == 4 ? FindNamedTable(argv[1]) : nullptr;
    const long long Megabytes = argc == 4 ? std::atoll(argv[2]) : 0;
    if (Table == nullptr || Megabytes <= 0) {
        std::fprintf(stderr, "Usage: rawdatafile-bench-table TABLE MEGABYTES FILE\n"
                             "       rawdatafile-bench-table --list | --layouts\nTables:\n");
        PrintTables(stderr);
        return 2;
    }
    try {
        WriteTableOfBytes(Table->Layout, Megabytes * 1000 * 1000, argv[3]);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "rawdatafile-bench-table: %s\n", Error.what());
        return 1;
    }
    return 0;
}
