#pragma once

#include "WorkingDirectory.h"

#include <sstream>
#include <string>
#include <vector>

// The worked example: a table of two rows and three fields with CRLF line
// ends, the report the programs give for it and the scratch file it makes.
// The files of worked-example/ hold them, for the scripts too.
namespace WorkedExample {

inline std::string Read(const char* Name) {
    return WorkingDirectory::Read(std::filesystem::path(RAWDATAFILE_WORKED_EXAMPLE) / Name);
}

inline std::string Table() { return Read("TEST.TXT"); }
inline std::string Report() { return Read("report.txt"); }
inline std::string Scratch() { return Read("TEMP.DAT"); }

// The report's lines, as the window lists them.
inline std::vector<std::string> ReportLines() {
    std::vector<std::string> Lines;
    std::istringstream In(Report());
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
}

}  // namespace WorkedExample
