// rawdatafile-report: converts TEST.TXT in the current directory, or in the
// folder given, into TEMP.DAT and prints the report that the window lists,
// one line each.

#include "CommandLine.h"
#include "ConversionSettings.h"
#include "Exceptions.h"
#include "Messages.h"
#include "ProgramArguments.h"
#include "ProgressLine.h"
#include "RawDataFile.h"
#include "Report.h"
#include "ReportOutput.h"
#include "MessageLine.h"
#include "ProgramStart.h"
#include "StartFolder.h"
#include "StandardStreams.h"
#include "SysUtils.h"
#include "Terminal.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "rawdatafile-report";
constexpr const char* kTable = TRawDataFile::kTableFileName;

std::string Usage() {
    return std::string("Usage: ") + kProgram +
           " [FOLDER | --help | --version]\n"
           "Converts TEST.TXT in FOLDER (default: the current directory) into\n"
           "TEMP.DAT there and prints the row count, the field count and column 0\n"
           "of every row.\n";
}

// "rawdatafile-report: Text" on standard error.
void PrintLine(std::string_view Text) { WriteMessageLine(kProgram, Text); }

// The table converted; on a terminal that can erase it, with a line of
// progress on standard error for as long as the conversion takes, erased
// before anything follows.
std::unique_ptr<TRawDataFile> Convert(const ConversionSettings& Settings, bool ShowProgress) {
    // The tool ends right after its report.
    constexpr ReleaseBy kEarlierRelease = ReleaseBy::Process;
    if (!ShowProgress) return std::make_unique<TRawDataFile>(kTable, Settings, kEarlierRelease);
    ProgressLine Line(kStandardError, kProgram);
    const ProgressWatch Watch(Line);
    return std::make_unique<TRawDataFile>(kTable, Settings, kEarlierRelease);
}

int Run(const std::vector<std::string>& Arguments) {
    const CommandLine Line = ReadCommandLine(Arguments);
    if (!Line.Fault.empty()) {
        PrintUsageError(kProgram, Line.Fault, Usage());
        return 2;
    }
    if (Line.Ask != CommandLine::Request::Work) {
        PrintAnswer(Line.Ask, kProgram, Usage());
        return 0;
    }
    if (Line.Folder) {
        if (const std::optional<AnsiString> Refused = EnterStartFolder(*Line.Folder)) {
            PrintUsageError(kProgram, *Refused, Usage());
            return 2;
        }
        if (RefuseStreamsOntoTheFiles(kProgram)) return 1;  // those of the folder entered
    }
    const ConversionSettings& Settings = ConversionSettings::Default();
    const bool HasTable = FileExists(kTable);
    const auto Data = Convert(Settings, IsTerminal(kStandardError) && TakesLineErase(kStandardError));
    WriteReport(*Data, Settings.Threads, [](std::string_view Text) { WriteAllToOutput(kStandardOutput, Text); });
    if (!HasTable) PrintLine(Messages::NoTable(ExpandFileName(kTable)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The report is made from TEST.TXT and TEMP.DAT, so no stream may write into them.
    if (StartProgram(kProgram)) return 1;
    try {
        return Run(ProgramArguments(argc, argv));
    } catch (const Exception& Error) {
        PrintLine(Error.Message());
    } catch (const std::bad_alloc&) {
        PrintLine(Messages::OutOfMemory(std::string("running ") + kProgram));
    } catch (const std::exception& Error) {
        PrintLine(Error.what());
    }
    return 1;
}
