/*
 * Ties the Qt connection, the main form and the display of errors to one object, reachable through
 * the global Application from its construction to its destruction. Initialize sets FQt, without
 * which errors go to stderr instead of a message box; Run then needs a main form. Errors pass from
 * HandleException through ShowException to OnShowError, which by default calls ShowErrorBox.
 */
#include "Application.h"

#include "ErrorShown.h"
#include "Form.h"
#include "MessageLine.h"
#include "QtText.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

TApplication* Application = nullptr;

namespace {

constexpr const char* kIconResource = ":/MAINICON";

AnsiString ExecutableFileName(const char* Argv0) {
    std::error_code Error;
    // The link names the running file whatever argv[0] says; argv[0], which may be null, serves
    // only when the link cannot be read.
    const std::filesystem::path Executable = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (!Error) return Executable.filename().string();
    return std::filesystem::path(Argv0 ? Argv0 : "").filename().string();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr),
      OnShowError([this](const AnsiString& Title, const AnsiString& Message) { ShowErrorBox(Title, Message); }),
      OnNoDisplay([this](const AnsiString& Message) {
          WriteMessageLine(FTitle, Message);
          return 1;
      }),
      FArgc(argc),
      FArgv(argv),
      FTitle(ExecutableFileName(argc > 0 ? argv[0] : nullptr)) {
    Application = this;
}

TApplication::~TApplication() {
    // Widgets must go while Qt is still connected.
    FMainForm = nullptr;
    // With FMainForm cleared, an error box shown meanwhile does not take a dying form as its
    // parent. Left to the base destructor, the forms would go only after the member FQt.
    DestroyComponents();
    FQt.reset();
    Application = nullptr;
}

void TApplication::Initialize() {
    FQt = OpenDisplay(FArgc, FArgv, OnNoDisplay);
    if (QFile::exists(kIconResource)) QApplication::setWindowIcon(QIcon(kIconResource));
}

void TApplication::Run() {
    // Without a main form there is no window whose closing would end the event loop.
    if (!FMainForm) return;
    FMainForm->show();
    QApplication::exec();
}

void TApplication::ShowException(const Exception& Error) const { OnShowError(FTitle, ShownErrorText(Error)); }

void TApplication::HandleException() const {
    // An EAbort comes back as no value, so nothing is shown for it.
    if (const std::optional<Exception> Error = HandledError()) ShowException(*Error);
}

void TApplication::ShowErrorBox(const AnsiString& Title, const AnsiString& Message) const {
    if (!FQt) {
        std::fprintf(stderr, "%s: %s\n", Title.c_str(), Message.c_str());
        return;
    }
    QWidget* Parent = FMainForm && FMainForm->isVisible() ? FMainForm : nullptr;
    // Plain text: a message that looks like markup is shown as it stands.
    QMessageBox Box(QMessageBox::Critical, ToQString(Title), ToQString(Message), QMessageBox::Ok, Parent);
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}
