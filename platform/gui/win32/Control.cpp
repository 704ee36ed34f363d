/*
 * Wraps a system control in an object that sees the window's messages first. The constructor
 * creates the child window, ties the object to it by a window property and a subclass, and enters
 * it in the form's list; the destructor undoes this. Messages come through Subclassed to the
 * virtual Message, and what that leaves goes on to Default. Bounds and hint are kept here and
 * applied to the window and the form's tool tip control on each change.
 */
#include "Control.h"

#include "Exceptions.h"
#include "Form.h"
#include "VisibleText.h"
#include "WindowMessages.h"
#include "win32/WideText.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr const wchar_t* kControlProperty = L"rawdatafile.TControl";

// Gives Window's accessible object the property Property, Text, through
// the system's annotation service, where it has one.
void Annotate(HWND Window, const MSAAPROPID& Property, const AnsiString& Text) {
    // Without COM, or without the service, the control merely goes without the annotation; no
    // error is raised.
    IAccPropServices* Services = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                  reinterpret_cast<void**>(&Services)))) {
        return;
    }
    const std::wstring Wide = WideOf(VisibleText(Text));
    Services->SetHwndPropStr(Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, Property, Wide.c_str());
    Services->Release();
}

}  // namespace

TControl::TControl(TForm& Form, const wchar_t* ClassName, DWORD Style) : FForm(Form) {
    FHandle = ::CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE | Style, 0, 0, 0, 0, Form.Handle(), nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    // A throw here skips the destructor, which is right: nothing has been attached or added to the
    // form yet.
    if (!FHandle) throw Exception("Cannot create a control of the window");
    ::SetPropW(FHandle, kControlProperty, this);
    ::SetWindowSubclass(FHandle, &TControl::Subclassed, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    Form.Add(*this);
}

TControl::~TControl() {
    // The form must forget the control before its window goes. The subclass is also removed before
    // DestroyWindow, since the messages sent by the destruction would otherwise reach an object
    // whose derived part is already gone.
    FForm.Remove(*this);
    ::RemoveWindowSubclass(FHandle, &TControl::Subclassed, kSubclassId);
    ::RemovePropW(FHandle, kControlProperty);
    ::DestroyWindow(FHandle);
}

TControl* TControl::Of(HWND Window) { return static_cast<TControl*>(::GetPropW(Window, kControlProperty)); }

void TControl::Hint(const AnsiString& Value) {
    FHint = Value;
    Annotate(FHandle, PROPID_ACC_DESCRIPTION, FHint);
    FollowHint();
}

void TControl::ShowHint(bool Value) {
    FShowHint = Value;
    FollowHint();
}

void TControl::AccessibleName(const AnsiString& Value) { Annotate(FHandle, PROPID_ACC_NAME, Value); }

void TControl::FollowHint() {
    const HWND Tips = FForm.HintWindow();
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof Tool;
    Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tool.hwnd = FForm.Handle();
    // With TTF_IDISHWND the tool is identified by the control's window, so the same form and
    // control handles find it again for deletion.
    Tool.uId = reinterpret_cast<UINT_PTR>(FHandle);
    ::SendMessageW(Tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    // The old tip has been deleted by now, so an empty hint or ShowHint off leaves the control
    // without one.
    if (!FShowHint || FHint.empty()) return;
    std::wstring Text = WideOf(VisibleText(FHint));
    Tool.lpszText = Text.data();
    ::SendMessageW(Tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    // Kept unscaled, so that repeated changes of resolution start from the same numbers and
    // rounding does not add up. SetBounds(10, 20, 100, 50) stores right 110 and bottom 70.
    FBounds = {Left, Top, Left + Width, Top + Height};
    // Goes through the virtual method, so a derived control also updates what depends on its font
    // or resolution.
    FollowDpi(FForm.Dpi(), FForm.FontHandle());
}

void TControl::FollowDpi(UINT Dpi, HFONT Font) {
    ::SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    ::SetWindowPos(FHandle, nullptr, Scaled(FBounds.left, Dpi), Scaled(FBounds.top, Dpi),
                   Scaled(FBounds.right - FBounds.left, Dpi), Scaled(FBounds.bottom - FBounds.top, Dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TControl::Message(UINT Code, WPARAM W, LPARAM L) { return Default(Code, W, L); }

LRESULT TControl::Default(UINT Code, WPARAM W, LPARAM L) { return ::DefSubclassProc(FHandle, Code, W, L); }

LRESULT CALLBACK TControl::Subclassed(HWND /*Window*/, UINT Code, WPARAM W, LPARAM L, UINT_PTR /*Id*/, DWORD_PTR Data) {
    auto* Control = reinterpret_cast<TControl*>(Data);
    return Guarded([&] { return Control->Message(Code, W, L); });
}
