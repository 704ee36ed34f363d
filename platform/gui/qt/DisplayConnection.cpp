/*
 * Connects to the window system, or ends the process with a reported reason. OpenDisplay first
 * asks MissingDisplay, which looks at the environment and the command line alone. If that finds
 * nothing missing, a MessageHold catches Qt's messages while the application object is
 * constructed. Both kinds of failure end in EndWithoutDisplay, which does not return; after
 * success the held messages go to the previous handler.
 */
#include "DisplayConnection.h"

#include "GuardedApplication.h"
#include "GuiMessages.h"
#include "QtText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A variable set to an empty string counts as not set.
bool IsSet(const char* Variable) {
    const char* Value = std::getenv(Variable);
    return Value != nullptr && *Value != '\0';
}

// The platform list Qt takes: the last "-platform" (or "--platform") value,
// else QT_QPA_PLATFORM; empty for Qt's default.
std::string SelectedPlatforms(int argc, char** argv) {
    const char* Selected = std::getenv("QT_QPA_PLATFORM");
    // Stopping one short of argc keeps argv[++Index] in range: a trailing "-platform" without a
    // value is ignored. The extra increment also keeps a value from being read as an option.
    for (int Index = 1; Index + 1 < argc; ++Index) {
        const std::string_view Argument = argv[Index];
        if (Argument == "-platform" || Argument == "--platform") Selected = argv[++Index];
    }
    return Selected ? Selected : "";
}

// Names of the platforms in a list such as "wayland;xcb", options dropped.
std::vector<std::string> PlatformNames(const std::string& List) {
    std::vector<std::string> Names;
    std::size_t Begin = 0;
    // For "a;b" the entries start at 0 and 2, then Begin becomes 4, past the size 3, and the loop
    // ends. An empty list makes one pass, whose empty name is dropped.
    while (Begin <= List.size()) {
        const std::size_t End = std::min(List.find(';', Begin), List.size());
        const std::string Entry = List.substr(Begin, End - Begin);
        const std::string Name = Entry.substr(0, Entry.find(':'));
        if (!Name.empty()) Names.push_back(Name);
        Begin = End + 1;
    }
    return Names;
}

[[noreturn]] void EndWithoutDisplay(const NoDisplayReport& Report, const AnsiString& Reason) {
    // The report runs first because it supplies the exit code. _Exit runs no destructors or exit
    // handlers and may leave buffered output unwritten, hence the explicit flushes.
    const int ExitCode = Report(GuiMessages::CannotOpenDisplay(Reason));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(ExitCode);
}

struct HeldMessage {
    QtMsgType Type;
    // Held as a copy, since the message outlives the handler call that delivered its context.
    std::string Category;
    QString Text;
};

// Qt's messages while it connects. A fatal one ends the process through the
// report, with the first warning before it as the reason: Qt says there what
// failed, and only in general terms in the fatal message itself.
class MessageHold {
public:
    explicit MessageHold(const NoDisplayReport& Report) : FReport(Report) {
        // Receive uses Current without a check, so it is set before the handler is installed and
        // cleared after the previous one is back. One hold at a time can exist.
        Current = this;
        FPrevious = qInstallMessageHandler(&MessageHold::Receive);
    }
    ~MessageHold() {
        qInstallMessageHandler(FPrevious);
        Current = nullptr;
    }
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

    // Calls the previous handler directly, so the messages do not come back to Receive. Type,
    // category and text survive; the source position does not.
    void PassOn() const {
        if (!FPrevious) return;
        for (const HeldMessage& Message : FHeld) {
            const QMessageLogContext Context(nullptr, 0, nullptr, Message.Category.c_str());
            FPrevious(Message.Type, Context, Message.Text);
        }
    }

private:
    static void Receive(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        // Fail does not return, so a fatal message is never stored.
        if (Type == QtFatalMsg) Current->Fail(Text);
        Current->FHeld.push_back({Type, Context.category ? Context.category : "", Text});
    }

    [[noreturn]] void Fail(const QString& FatalText) const {
        const auto Warning = std::find_if(FHeld.begin(), FHeld.end(), [](const HeldMessage& Message) {
            return Message.Type == QtWarningMsg || Message.Type == QtCriticalMsg;
        });
        const QString Reason = Warning != FHeld.end() ? Warning->Text : FatalText.section('\n', 0, 0);
        EndWithoutDisplay(FReport, ToAnsiString(Reason));
    }

    static inline MessageHold* Current = nullptr;
    const NoDisplayReport& FReport;
    QtMessageHandler FPrevious = nullptr;
    std::vector<HeldMessage> FHeld;
};

}  // namespace

std::optional<AnsiString> MissingDisplay(int argc, char** argv) {
    const bool HasX = IsSet("DISPLAY");
    const bool HasWayland = IsSet("WAYLAND_DISPLAY");
    const std::vector<std::string> Names = PlatformNames(SelectedPlatforms(argc, argv));
    // With no platform selected, either variable is enough.
    if (Names.empty()) {
        if (HasX || HasWayland) return std::nullopt;
        return GuiMessages::NoDisplayVariableSet();
    }
    bool WantsX = false;
    bool WantsWayland = false;
    // One usable platform is enough: for "wayland;xcb" with only DISPLAY set, the first name sets
    // WantsWayland and the second returns no reason. Past the loop, at least one of the two flags
    // is set.
    for (const std::string& Name : Names) {
        if (Name == "xcb") {
            if (HasX) return std::nullopt;
            WantsX = true;
        } else if (Name.starts_with("wayland")) {
            if (HasWayland) return std::nullopt;
            WantsWayland = true;
        } else {
            return std::nullopt;  // offscreen, VNC, frame buffers: no display variable
        }
    }
    if (WantsX && WantsWayland) return GuiMessages::NoDisplayVariableSet();
    return GuiMessages::VariableNotSet(WantsX ? "DISPLAY" : "WAYLAND_DISPLAY");
}

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const NoDisplayReport& Report) {
    if (const auto Reason = MissingDisplay(argc, argv)) EndWithoutDisplay(Report, *Reason);
    // Must stand before the application is constructed, as the messages come during that
    // construction.
    const MessageHold Hold(Report);
    auto Qt = std::make_unique<GuardedApplication>(argc, argv);
    Hold.PassOn();
    return Qt;
}
