// The window program started where no display can be opened: one clear
// message instead of Qt's abort, and exit code 1; but the answer to --help,
// --version or a usage error, which needs no display.

#include "ProgramRun.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the window program as a separate process and compares its exit code, standard output and
// standard error with what each case expects. One suite starts it where no display can be opened,
// the other gives it command lines that are answered without a window. Both change the environment
// before the run and hold the change until the checks are done. Both skip a case that relies on an
// unused X display when a server's socket for it exists, and both check that no TEMP.DAT was left.
struct StartCase {
    const char* Name;
    std::map<std::string, std::optional<std::string>> Environment;  // none: unset
    std::vector<std::string> Arguments;
    std::string Reason;
    friend void PrintTo(const StartCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// Environment variables changed for one test and put back afterwards.
class EnvironmentChange {
public:
    // Each old value is saved before the new one is set. With DISPLAY at ":0" and a change to
    // unset, FSaved keeps ":0" and the variable is removed; a name outside Changes is left alone.
    explicit EnvironmentChange(const std::map<std::string, std::optional<std::string>>& Changes) {
        for (const auto& [Name, Value] : Changes) {
            const char* Old = std::getenv(Name.c_str());
            // The value is copied before Set runs, because setenv may overwrite the memory getenv
            // points to. Null is kept as nullopt, so that a variable that was unset is not put
            // back as an empty one.
            FSaved[Name] = Old ? std::optional<std::string>(Old) : std::nullopt;
            Set(Name, Value);
        }
    }
    ~EnvironmentChange() {
        for (const auto& [Name, Value] : FSaved) Set(Name, Value);
    }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    static void Set(const std::string& Name, const std::optional<std::string>& Value) {
        if (Value) {
            ::setenv(Name.c_str(), Value->c_str(), 1);
        } else {
            ::unsetenv(Name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> FSaved;
};

// The tests add 1 to this pointer to step over the colon, so the socket they look for is
// /tmp/.X11-unix/X987.
constexpr const char* kUnusedDisplay = ":987";

class StartupTest : public ::testing::TestWithParam<StartCase> {
protected:
    WorkingDirectory Dir;
};

TEST_P(StartupTest, WithoutDisplaySaysSoAndExitsWithOne) {
    if (GetParam().Reason.find(kUnusedDisplay) != std::string::npos &&
        std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (kUnusedDisplay + 1))) {
        GTEST_SKIP() << "an X server runs on display " << kUnusedDisplay;
    }
    // The object needs a name: a temporary would put the environment back at the end of this
    // statement, before the program is run.
    const EnvironmentChange Change(GetParam().Environment);
    const ProgramRun Run = ProgramRun::Of(RAWDATAFILE_WINDOW_PROGRAM, GetParam().Arguments);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile: cannot open a display: " + GetParam().Reason +
                           "\n"
                           "rawdatafile-report gives the same report without a window.\n");
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

const std::nullopt_t Unset = std::nullopt;

// In PlatformArgumentBeforeEnvironment the environment asks for offscreen, which needs no display,
// so the expected failure shows that the -platform argument won.
INSTANTIATE_TEST_SUITE_P(
    NoDisplay, StartupTest,
    ::testing::Values(
        StartCase{"NoDisplayVariable",
                  {{"DISPLAY", Unset}, {"WAYLAND_DISPLAY", Unset}, {"QT_QPA_PLATFORM", Unset}},
                  {},
                  "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        StartCase{"X11WithoutDisplay",
                  {{"DISPLAY", Unset}, {"QT_QPA_PLATFORM", "xcb"}},
                  {},
                  "DISPLAY is not set"},
        StartCase{"WaylandWithoutDisplay",
                  {{"WAYLAND_DISPLAY", Unset}, {"QT_QPA_PLATFORM", "wayland"}},
                  {},
                  "WAYLAND_DISPLAY is not set"},
        StartCase{"PlatformArgumentBeforeEnvironment",
                  {{"DISPLAY", Unset}, {"QT_QPA_PLATFORM", "offscreen"}},
                  {"-platform", "xcb"},
                  "DISPLAY is not set"},
        StartCase{"NoServerOnTheDisplay",
                  {{"DISPLAY", kUnusedDisplay}, {"QT_QPA_PLATFORM", "xcb"}},
                  {},
                  std::string("could not connect to display ") + kUnusedDisplay},
        StartCase{"UnknownPlatformArgument",
                  {{"QT_QPA_PLATFORM", Unset}},
                  {"-platform", "nosuchplatform"},
                  "Could not find the Qt platform plugin \"nosuchplatform\" in \"\""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A command line that asks for no window: the answer on standard output and
// exit code 0, or the usage error on standard error and exit code 2, with a
// display or without one, Qt's options passed over.
struct AnswerCase {
    const char* Name;
    std::map<std::string, std::optional<std::string>> Environment;
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Out;  // what each begins with
    std::string Err;
    friend void PrintTo(const AnswerCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class CommandLineAnswer : public ::testing::TestWithParam<AnswerCase> {
protected:
    WorkingDirectory Dir;
};

TEST_P(CommandLineAnswer, NeedsNoWindow) {
    const AnswerCase& Case = GetParam();
    const auto Display = Case.Environment.find("DISPLAY");
    // An unset DISPLAY is an empty optional, which equals no string, so of the three environments
    // below just kNoServer can lead to a skip.
    if (Display != Case.Environment.end() && Display->second == kUnusedDisplay &&
        std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (kUnusedDisplay + 1))) {
        GTEST_SKIP() << "an X server runs on display " << kUnusedDisplay;
    }
    std::filesystem::create_directory("folder");
    const EnvironmentChange Change(Case.Environment);
    // An error box would wait for a click that never comes.
    const ProgramRun Run = ProgramRun::InShell("exec timeout 20 \"$0\" \"$@\"", RAWDATAFILE_WINDOW_PROGRAM,
                                               Case.Arguments);
    // When the 20 seconds run out, timeout itself exits with 124, which no case expects, so a
    // program that hangs fails here.
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    // rfind from position 0 can match only at the start, so this is a prefix test: it gives 0 when
    // the text begins as expected and npos otherwise.
    EXPECT_EQ(Run.Out.rfind(Case.Out, 0), 0u) << Run.Out;
    EXPECT_EQ(Run.Err.rfind(Case.Err, 0), 0u) << Run.Err;
    // The empty string is a prefix of any text, so the prefix test says nothing then and the
    // stream itself is checked to be empty.
    if (Case.Out.empty()) {
        EXPECT_EQ(Run.Out, "");
    }
    if (Case.Err.empty()) {
        EXPECT_EQ(Run.Err, "");
    }
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

const std::map<std::string, std::optional<std::string>> kNoDisplay = {
    {"DISPLAY", Unset}, {"WAYLAND_DISPLAY", Unset}, {"QT_QPA_PLATFORM", Unset}};
const std::map<std::string, std::optional<std::string>> kOffscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
const std::map<std::string, std::optional<std::string>> kNoServer = {{"DISPLAY", kUnusedDisplay},
                                                                      {"QT_QPA_PLATFORM", "xcb"}};
const std::string kUsage = "Usage: rawdatafile [QT-OPTION...] [FOLDER | --help | --version]\n";
// The closing newline matters in a prefix test: without it a longer version number would pass.
const std::string kVersion = "rawdatafile " RAWDATAFILE_VERSION "\n";

// The last case tells the order: had the display been tried first, the exit code would be 1 and
// the message that of the missing server.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAnswer,
    ::testing::Values(
        AnswerCase{"HelpWithoutDisplay", kNoDisplay, {"--help"}, 0, kUsage, ""},
        AnswerCase{"VersionWithoutDisplay", kNoDisplay, {"--version"}, 0, kVersion, ""},
        AnswerCase{"HelpOnADisplay", kOffscreen, {"--help"}, 0, kUsage, ""},
        AnswerCase{"VersionAfterQtOptions", kNoDisplay,
                   {"-platform", "offscreen", "--stylesheet", "folder", "-reverse", "-style=fusion", "--version"},
                   0, kVersion, ""},
        AnswerCase{"UnknownOptionWithoutDisplay", kNoDisplay, {"--bogus", "folder"}, 2, "",
                   "rawdatafile: unknown option '--bogus'\n" + kUsage},
        AnswerCase{"TwoFoldersWithoutDisplay", kNoDisplay, {"folder", "folder"}, 2, "",
                   "rawdatafile: more than one folder given\n" + kUsage},
        AnswerCase{"NotAFolderWithoutDisplay", kNoDisplay, {"no-such"}, 2, "",
                   "rawdatafile: 'no-such' is not a folder: No such file or directory\n" + kUsage},
        AnswerCase{"UsageErrorWithoutAServerOnTheDisplay", kNoServer, {"--bogus"}, 2, "",
                   "rawdatafile: unknown option '--bogus'\n" + kUsage}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
