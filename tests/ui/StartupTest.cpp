// The window program started where no display can be opened: one clear
// message instead of Qt's abort, and exit code 1.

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
    explicit EnvironmentChange(const std::map<std::string, std::optional<std::string>>& Changes) {
        for (const auto& [Name, Value] : Changes) {
            const char* Old = std::getenv(Name.c_str());
            // The old value is copied into a string before Set runs, since setenv may invalidate
            // the pointer that getenv returned. A variable that was not set is saved as nullopt,
            // so that it is removed again afterwards.
            FSaved[Name] = Old ? std::optional<std::string>(Old) : std::nullopt;
            Set(Name, Value);
        }
    }
    // As a destructor this also runs when a test returns early, so later tests find the
    // environment as it was.
    ~EnvironmentChange() {
        for (const auto& [Name, Value] : FSaved) Set(Name, Value);
    }
    // A copy would put the saved values back a second time, at the end of its own life.
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    // An empty string still sets the variable; only nullopt removes it.
    static void Set(const std::string& Name, const std::optional<std::string>& Value) {
        if (Value) {
            ::setenv(Name.c_str(), Value->c_str(), 1);
        } else {
            ::unsetenv(Name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> FSaved;
};

constexpr const char* kUnusedDisplay = ":987";

class StartupTest : public ::testing::TestWithParam<StartCase> {
protected:
    WorkingDirectory Dir;
};

TEST_P(StartupTest, WithoutDisplaySaysSoAndExitsWithOne) {
    // Only the case whose reason names display :987 depends on that display being free. The + 1
    // skips the colon, so the socket looked for is /tmp/.X11-unix/X987.
    if (GetParam().Reason.find(kUnusedDisplay) != std::string::npos &&
        std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (kUnusedDisplay + 1))) {
        GTEST_SKIP() << "an X server runs on display " << kUnusedDisplay;
    }
    // Must come before the program is started, since a process receives its environment at its
    // start. The object needs a name: a temporary would undo the changes at the end of this
    // statement.
    const EnvironmentChange Change(GetParam().Environment);
    const ProgramRun Run = ProgramRun::Of(RAWDATAFILE_WINDOW_PROGRAM, GetParam().Arguments);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    // The whole error output is compared, so one additional warning line from Qt fails the test.
    EXPECT_EQ(Run.Err, "rawdatafile: cannot open a display: " + GetParam().Reason +
                           "\n"
                           "rawdatafile-report gives the same report without a window.\n");
    // The program must give up before it creates its scratch file.
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

const std::nullopt_t Unset = std::nullopt;

// With -platform xcb against offscreen in the environment, the complaint about DISPLAY shows that
// the argument wins, since offscreen needs no display. The unknown platform case leaves DISPLAY as
// it finds it, because the expected reason is the plugin that cannot be found.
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

}  // namespace
