/*
 * Starts the GUI, runs its message loop and turns exceptions into error boxes. The constructor
 * publishes the object through the global pointer; Initialize then readies the controls and COM,
 * and Run needs a main form made by then. Errors from handlers reach OnShowError through
 * HandleException and ShowException.
 */
#include "Application.h"

#include "ErrorShown.h"
#include "Form.h"
#include "WindowMessages.h"
#include "win32/WideText.h"

#include <commctrl.h>
#include <objbase.h>

#include <filesystem>
#include <optional>
#include <string>

TApplication* Application = nullptr;

namespace {

AnsiString ExecutableTitle() {
    std::wstring Path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = ::GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
        // A result equal to the buffer's size means the path was cut off, so the buffer doubles
        // and the call is repeated.
        if (Length < Path.size()) {
            Path.resize(Length);
            break;
        }
        Path.resize(Path.size() * 2);
    }
    return NarrowOf(std::filesystem::path(Path).stem().wstring());
}

}  // namespace

TApplication::TApplication()
    : TComponent(nullptr),
      OnShowError([this](const AnsiString& Title, const AnsiString& Message) { ShowErrorBox(Title, Message); }),
      FTitle(ExecutableTitle()) {
    Application = this;
}

TApplication::~TApplication() {
    // Cleared first, so that an error shown while the forms go does not ask a dying form for its
    // window.
    FMainForm = nullptr;
    DestroyComponents();
    // Only a successful CoInitializeEx may be balanced, and only after the components are gone.
    if (FComReady) ::CoUninitialize();
    Application = nullptr;
}

void TApplication::Initialize() {
    const INITCOMMONCONTROLSEX Controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&Controls);
    FComReady = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void TApplication::Run(int Show) {
    if (!FMainForm) return;
    FMainForm->Show(Show);
    MSG Message;
    while (::GetMessageW(&Message, nullptr, 0, 0) > 0) DeliverMessage(Message);
}

void TApplication::ShowException(const Exception& Error) const { OnShowError(FTitle, ShownErrorText(Error)); }

void TApplication::HandleException() const {
    if (const std::optional<Exception> Error = HandledError()) ShowException(*Error);
}

void TApplication::ShowErrorBox(const AnsiString& Title, const AnsiString& Message) const {
    const HWND Owner = FMainForm && FMainForm->Visible() ? FMainForm->Handle() : nullptr;
    ::MessageBoxW(Owner, WideOf(Message).c_str(), WideOf(Title).c_str(), MB_OK | MB_ICONERROR);
}
