#include "Button.h"

#include "Application.h"
#include "BusyCursor.h"
#include "Form.h"
#include "win32/WideText.h"

namespace {

// Button disabled for the object's life. Disabling it takes the focus away;
// the button takes the focus back afterwards unless the user moved it since.
class ClicksHeld {
public:
    explicit ClicksHeld(HWND Button) : FButton(Button), FHadFocus(::GetFocus() == Button) {
        ::EnableWindow(FButton, FALSE);
        FFocusMovedTo = ::GetFocus();
    }
    ~ClicksHeld() {
        ::EnableWindow(FButton, TRUE);
        if (FHadFocus && ::GetFocus() == FFocusMovedTo) ::SetFocus(FButton);
    }
    ClicksHeld(const ClicksHeld&) = delete;
    ClicksHeld& operator=(const ClicksHeld&) = delete;

private:
    HWND FButton;
    bool FHadFocus;
    HWND FFocusMovedTo;
};

bool IsEnter(WPARAM Key) { return Key == VK_RETURN; }

}  // namespace

TButton::TButton(TForm* Parent) : TComponent(Parent), TControl(*Parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP) {}

void TButton::Caption(const AnsiString& Text) { ::SetWindowTextW(Handle(), WideOf(Text).c_str()); }

bool TButton::Notified(WORD Code) {
    if (Code != BN_CLICKED) return false;
    Click();
    return true;
}

LRESULT TButton::Message(UINT Code, WPARAM W, LPARAM L) {
    switch (Code) {
    case WM_GETDLGCODE:
        // Enter comes to the button, not to the form as a dialog's default.
        if (L && reinterpret_cast<const MSG*>(L)->message == WM_KEYDOWN && IsEnter(reinterpret_cast<const MSG*>(L)->wParam)) {
            return Default(Code, W, L) | DLGC_WANTMESSAGE;
        }
        break;
    case WM_KEYDOWN:
        if (IsEnter(W)) {
            // A held key presses the button once, not again and again.
            const bool Repeated = (L & (1 << 30)) != 0;
            if (!Repeated) Click();
            return 0;
        }
        break;
    case WM_CHAR:
        if (W == L'\r') return 0;
        break;
    }
    return Default(Code, W, L);
}

void TButton::Click() {
    if (!OnClick) return;
    try {
        const BusyCursor Busy;
        const ClicksHeld Held(Handle());
        OnClick(this);
    } catch (...) {
        Application->HandleException();
    }
}
