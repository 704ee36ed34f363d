#pragma once

#include "Component.h"
#include "DisplayConnection.h"
#include "Exceptions.h"
#include "WorkAside.h"

#include <QApplication>

#include <functional>
#include <memory>

class TForm;

// Shows an error to the user, under the application's title.
using ErrorDisplay = std::function<void(const AnsiString& Title, const AnsiString& Message)>;

// The application object: connects to the window system, owns the forms and
// runs the event loop until the main form closes. Constructing it makes it
// the global Application; it destroys its forms before it disconnects. Long
// work started on its thread runs aside (see WorkAside), so that the
// windows keep answering.
class TApplication : public TComponent {
public:
    // Keeps argc and argv for Qt, which takes its own options, such as
    // -platform, from them; both must outlive the object.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Connects to the window system (see OpenDisplay: without a display the
    // process ends here through OnNoDisplay) and gives every window the
    // application icon, the resource ":/MAINICON" when the program has one.
    void Initialize();

    // Constructs a form owned by the application and stores it in Reference;
    // the first form created is the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference) {
        auto* Form = new TFormClass(this);
        if (!FMainForm) FMainForm = Form;
        Reference = Form;
    }

    // Shows the main form and runs the event loop until it closes.
    void Run();

    // Shows the error's message through OnShowError, as VisibleText shows
    // it; a message that is empty as a text that says so.
    void ShowException(const Exception& Error) const;

    // Shows the error being handled; to be called inside a catch block. An
    // Exception shows its message, but EAbort nothing at all; memory that ran
    // out says so, any other standard exception shows its own text.
    void HandleException() const;

    // The executable's file name; the caption of error messages.
    const AnsiString& Title() const { return FTitle; }
    TForm* MainForm() const { return FMainForm; }

    // By default a modal error box over the main form, or a line on stderr
    // while there is no window system.
    ErrorDisplay OnShowError;
    // By default "<Title>: <Message>" on stderr, shown by WriteMessageLine,
    // and exit code 1.
    NoDisplayReport OnNoDisplay;

private:
    void ShowErrorBox(const AnsiString& Title, const AnsiString& Message) const;

    int& FArgc;
    char** FArgv;
    AnsiString FTitle;
    std::unique_ptr<QApplication> FQt;
    TForm* FMainForm = nullptr;
    WorkAside FWorkAside;
};

// The one application object, set while it exists.
extern TApplication* Application;
