#pragma once

#include "Component.h"
#include "Exceptions.h"
#include "WorkAside.h"

#include <functional>

class TForm;

// Shows an error to the user, under the application's title.
using ErrorDisplay = std::function<void(const AnsiString& Title, const AnsiString& Message)>;

// The application object: owns the forms and runs the message loop until
// the main form closes. Constructing it makes it the global Application; it
// destroys its forms before it goes. Long work started on its thread runs
// aside (see WorkAside), so that the windows keep answering.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Readies the system's controls, those of common controls 6 that the
    // program's manifest asks for, and the accessibility services.
    void Initialize();

    // Constructs a form owned by the application and stores it in Reference;
    // the first form created is the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference) {
        auto* Form = new TFormClass(this);
        if (!FMainForm) FMainForm = Form;
        Reference = Form;
    }

    // Shows the main form as Show asks (the start's nCmdShow) and runs the
    // message loop until it closes.
    void Run(int Show);

    // Shows the error's message through OnShowError, as VisibleText shows
    // it; a message that is empty as a text that says so.
    void ShowException(const Exception& Error) const;

    // Shows the error being handled; to be called inside a catch block. An
    // Exception shows its message, but EAbort nothing at all; memory that ran
    // out says so, any other standard exception shows its own text.
    void HandleException() const;

    // The executable's file name without ".exe"; the caption of error
    // messages.
    const AnsiString& Title() const { return FTitle; }
    TForm* MainForm() const { return FMainForm; }

    // By default a modal error box (MessageBoxW) over the main form.
    ErrorDisplay OnShowError;

private:
    void ShowErrorBox(const AnsiString& Title, const AnsiString& Message) const;

    AnsiString FTitle;
    bool FComReady = false;
    TForm* FMainForm = nullptr;
    WorkAside FWorkAside;
};

// The one application object, set while it exists.
extern TApplication* Application;
