#include "CommandLine.h"

#include "ReportOutput.h"
#include "MessageLine.h"
#include "StandardStreams.h"
#include "StartFolder.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";

CommandLine Refused(AnsiString Fault) {
    CommandLine Line;
    Line.Fault = std::move(Fault);
    return Line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, ToolkitOptions Toolkit) {
    std::vector<std::string_view> Own;
    for (int Index = 1; Index < argc;) {
        const std::string_view Argument = argv[Index];
        if (const int Taken = Toolkit ? Toolkit(Argument) : 0) {
            Index += Taken;
            continue;
        }
        if (Argument.starts_with('-') && Argument != kHelp && Argument != kVersion) {
            const std::string Option(Argument);
            return Refused("unknown option '" + Option + "'");
        }
        Own.push_back(Argument);
        ++Index;
    }
    const auto Option = std::find_if(Own.begin(), Own.end(), [](std::string_view Argument) {
        return Argument == kHelp || Argument == kVersion;
    });
    if (Option != Own.end() && Own.size() > 1) {
        const std::string Alone(*Option);
        return Refused("'" + Alone + "' takes no other argument");
    }
    if (Own.size() > 1) return Refused("more than one folder given");
    CommandLine Line;
    if (Own.empty()) return Line;
    if (Own.front() == kHelp) {
        Line.Ask = CommandLine::Request::Help;
    } else if (Own.front() == kVersion) {
        Line.Ask = CommandLine::Request::Version;
    } else if (std::optional<AnsiString> Fault = NotAFolder(Own.front())) {
        Line.Fault = std::move(*Fault);
    } else {
        Line.Folder = std::string(Own.front());
    }
    return Line;
}

void PrintAnswer(CommandLine::Request Ask, std::string_view Program, std::string_view Usage) {
    if (Ask == CommandLine::Request::Help) {
        WriteAllToOutput(kStandardOutput, Usage);
    } else {
        WriteAllToOutput(kStandardOutput, std::string(Program) + " " + RAWDATAFILE_VERSION + "\n");
    }
}

void PrintUsageError(std::string_view Program, std::string_view Fault, std::string_view Usage) {
    WriteMessageLine(Program, Fault);
    WriteAll(kStandardError, Usage);  // let go where it fails: nowhere is left to say so
}
