/*
 * Turns the program's arguments into one CommandLine in a single pass: the toolkit's options are
 * skipped, an unknown option ends the reading at once, and the rest is collected and judged
 * afterwards. The result holds a fault, a request or a folder, or none of them, which means work
 * in the current directory. The two printing functions write what a caller then shows for a
 * request or a fault.
 */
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
constexpr std::string_view kEndOfOptions = "--";

CommandLine Refused(AnsiString Fault) {
    CommandLine Line;
    Line.Fault = std::move(Fault);
    return Line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, ToolkitOptions Toolkit) {
    std::vector<std::string_view> Own;
    int Index = 1;
    while (Index < argc) {
        const std::string_view Argument = argv[Index++];
        if (Argument == kEndOfOptions) break;
        if (const int Taken = Toolkit ? Toolkit(Argument) : 0) {
            // Index already stands past Argument, so only the others are left to skip: with 2
            // taken at index 1, Index goes from 2 to 3.
            Index += Taken - 1;
            continue;
        }
        if (Argument.starts_with('-') && Argument != kHelp && Argument != kVersion) {
            const std::string Option(Argument);
            return Refused("unknown option '" + Option + "'");
        }
        Own.push_back(Argument);
    }
    // Searched before the arguments after "--" join Own, so that a --help behind "--" stays a
    // folder's name.
    const auto Option = std::find_if(Own.begin(), Own.end(), [](std::string_view Argument) {
        return Argument == kHelp || Argument == kVersion;
    });
    const bool AsksOption = Option != Own.end();
    // Taken out here because the insert below may move Own's elements and leave Option dangling;
    // the view itself points into argv.
    const std::string_view Asked = AsksOption ? *Option : std::string_view();
    Own.insert(Own.end(), argv + Index, argv + argc);  // after "--", folders whatever they begin with
    if (AsksOption && Own.size() > 1) {
        const std::string Alone(Asked);
        return Refused("'" + Alone + "' takes no other argument");
    }
    if (Own.size() > 1) return Refused("more than one folder given");
    CommandLine Line;
    if (Own.empty()) return Line;
    if (AsksOption) {
        Line.Ask = Asked == kHelp ? CommandLine::Request::Help : CommandLine::Request::Version;
    } else if (std::optional<AnsiString> Fault = NotAFolder(Own.front())) {
        Line.Fault = std::move(*Fault);
    } else {
        Line.Folder = std::string(Own.front());
    }
    return Line;
}

CommandLine ReadCommandLine(const std::vector<std::string>& Arguments) {
    std::vector<const char*> Values;
    // The pointers borrow from Arguments, which outlives the call; the result keeps its own copy
    // of the folder.
    for (const std::string& Argument : Arguments) Values.push_back(Argument.c_str());
    return ReadCommandLine(static_cast<int>(Values.size()), Values.data());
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
