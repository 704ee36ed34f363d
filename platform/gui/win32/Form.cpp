/*
 * Runs a top-level window and lays out its controls for the monitor's resolution. The constructor
 * makes the window and the font; controls then add themselves through Add and leave through
 * Remove. Sizes are kept at 96 dots per inch and scaled when applied, so a change of resolution
 * only needs a new FDpi, a new font and a pass over the controls. Messages arrive at Proc, go to
 * Message, and from there to the control they concern or to the system's default.
 */
#include "Form.h"

#include "Application.h"
#include "BusyCursor.h"
#include "Control.h"
#include "Exceptions.h"
#include "WindowMessages.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr const wchar_t* kFormClass = L"TForm";

// The calls of Windows 10 1607 on, looked up so that the program also
// starts on systems before: there, the system's dots per inch.
UINT DpiOf(HWND Window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up once and kept for later calls; null where the system lacks the function.
    static const auto Call = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (Call) return Call(Window);
    const HDC Screen = ::GetDC(nullptr);
    const int Dpi = ::GetDeviceCaps(Screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, Screen);
    return static_cast<UINT>(Dpi);
}

// Bounds comes in as the client area and leaves as the whole window with its frame, so its left
// and top usually turn negative. FALSE stands for a window without a menu bar.
void AdjustForDpi(RECT& Bounds, DWORD Style, DWORD ExStyle, UINT Dpi) {
    using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto Call = reinterpret_cast<AdjustForDpiCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (Call) {
        Call(&Bounds, Style, FALSE, ExStyle, Dpi);
    } else {
        ::AdjustWindowRectEx(&Bounds, Style, FALSE, ExStyle);
    }
}

void RegisterFormClass() {
    // Runs for the first form only. The result is kept, so after a failure every later form throws
    // too.
    static const bool Registered = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        // The messages sent during creation go to the default procedure; TForm::Proc is put in
        // place once the window can lead to its object.
        Class.lpfnWndProc = DefWindowProcW;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.hIcon = ::LoadIconW(Class.hInstance, L"MAINICON");
        Class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        Class.lpszClassName = kFormClass;
        return ::RegisterClassExW(&Class) != 0;
    }();
    if (!Registered) throw Exception("Cannot register the window class of a form");
}

}  // namespace

TForm::TForm(TComponent* Owner) : TComponent(Owner) {
    RegisterFormClass();
    FHandle = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, FClientWidth, FClientHeight, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    if (!FHandle) throw Exception("Cannot create the window of a form");
    ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm::Proc));
    FDpi = DpiOf(FHandle);
    MakeFont();
}

// The window procedure is set back before the windows are destroyed, so that the messages this
// causes no longer reach Message on a half-destroyed form.
TForm::~TForm() {
    DestroyComponents();  // the controls, while the window is there
    ::SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    if (FHints) ::DestroyWindow(FHints);
    ::DestroyWindow(FHandle);
    // Deleted last, when no window uses it any more.
    if (FFont) ::DeleteObject(FFont);
}

void TForm::SetBounds(int Left, int Top, int ClientWidth, int ClientHeight) {
    FLeft = Left;
    FTop = Top;
    FClientWidth = ClientWidth;
    FClientHeight = ClientHeight;
    PlaceWindow();
}

void TForm::PlaceWindow() {
    RECT Bounds{0, 0, Scaled(FClientWidth, FDpi), Scaled(FClientHeight, FDpi)};
    AdjustForDpi(Bounds, static_cast<DWORD>(::GetWindowLongPtrW(FHandle, GWL_STYLE)),
                 static_cast<DWORD>(::GetWindowLongPtrW(FHandle, GWL_EXSTYLE)), FDpi);
    ::SetWindowPos(FHandle, nullptr, Scaled(FLeft, FDpi), Scaled(FTop, FDpi), Bounds.right - Bounds.left,
                   Bounds.bottom - Bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Caption(const AnsiString& Text) { ::SetWindowTextW(FHandle, WideOf(Text).c_str()); }

void TForm::Font(const AnsiString& Family, int Points) {
    FFontFamily = WideOf(Family);
    FFontPoints = Points;
    MakeFont();
    // The controls still hold the handle of the former font, which MakeFont has deleted, so they
    // must be given the new one at once.
    for (TControl* Control : FControls) Control->FollowDpi(FDpi, FFont);
}

void TForm::MakeFont() {
    // A negative height asks for the character height without internal leading, as point sizes are
    // meant. 8 points at 96 dots per inch are 8 * 96 / 72, rounded to 11, so -11 is passed.
    const HFONT Made = ::CreateFontW(-::MulDiv(FFontPoints, static_cast<int>(FDpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FFontFamily.c_str());
    // On failure the previous font stays in use.
    if (!Made) return;
    if (FFont) ::DeleteObject(FFont);
    FFont = Made;
}

void TForm::TabOrder(std::initializer_list<TControl*> Controls) {
    // Tab follows the z-order of the child windows. The first control goes to the top and each
    // next one directly behind the one before it.
    HWND After = HWND_TOP;
    for (TControl* Control : Controls) {
        ::SetWindowLongPtrW(Control->Handle(), GWL_STYLE, ::GetWindowLongPtrW(Control->Handle(), GWL_STYLE) | WS_TABSTOP);
        ::SetWindowPos(Control->Handle(), After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        After = Control->Handle();
    }
    if (Controls.size() > 0) ::SetFocus((*Controls.begin())->Handle());
}

void TForm::Show(int How) {
    ::ShowWindow(FHandle, How);
    ::UpdateWindow(FHandle);
    // Starting from no control, the search gives the first one that Tab can reach; a form without
    // any leaves the focus alone.
    if (HWND First = ::GetNextDlgTabItem(FHandle, nullptr, FALSE)) ::SetFocus(First);
}

HWND TForm::HintWindow() {
    // Made on first use and kept for the form's life. Setting a maximum width also lets long hints
    // break into several lines.
    if (!FHints) {
        FHints = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(FHints, TTM_SETMAXTIPWIDTH, 0, Scaled(600, FDpi));
    }
    return FHints;
}

void TForm::Add(TControl& Control) { FControls.push_back(&Control); }

void TForm::Remove(TControl& Control) { std::erase(FControls, &Control); }

// Leaves the window's own size and place alone; the caller sets those from the rectangle the
// system suggests.
void TForm::FollowDpi(UINT Dpi) {
    FDpi = Dpi;
    MakeFont();
    for (TControl* Control : FControls) Control->FollowDpi(FDpi, FFont);
}

LRESULT CALLBACK TForm::Proc(HWND Window, UINT Code, WPARAM W, LPARAM L) {
    auto* Form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(Window, GWLP_USERDATA));
    // No object is tied to the window yet, so the default answer must do.
    if (!Form) return ::DefWindowProcW(Window, Code, W, L);
    return Guarded([&] { return Form->Message(Code, W, L); });
}

LRESULT TForm::Message(UINT Code, WPARAM W, LPARAM L) {
    switch (Code) {
    case WM_COMMAND:
        // L is zero when the command comes from a menu or an accelerator, which has no control to
        // ask.
        if (TControl* Control = L ? TControl::Of(reinterpret_cast<HWND>(L)) : nullptr) {
            if (Control->Notified(HIWORD(W))) return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto& Item = *reinterpret_cast<const DRAWITEMSTRUCT*>(L);
        if (TControl* Control = TControl::Of(Item.hwndItem); Control && Control->DrawItem(Item)) return TRUE;
        break;
    }
    case WM_SETCURSOR:
        // A child window's default handling offers WM_SETCURSOR to its parent first, so answering
        // here covers the controls as well. TRUE stops them from setting their own cursor.
        if (BusyCursor::Shows()) {
            BusyCursor::Set();
            return TRUE;
        }
        break;
    case WM_DPICHANGED: {
        FollowDpi(HIWORD(W));
        // PlaceWindow would move the window back to where SetBounds put it; the suggested
        // rectangle keeps it where the user dragged it.
        const RECT& Suggested = *reinterpret_cast<const RECT*>(L);
        ::SetWindowPos(FHandle, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                       Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        // The default answer to WM_CLOSE destroys the window and would leave FHandle dangling. So
        // every form is only hidden, and the main form also ends the message loop.
        if (Application && Application->MainForm() == this) {
            // The object, and the controls a click still works with, stay.
            ::ShowWindow(FHandle, SW_HIDE);
            ::PostQuitMessage(0);
            return 0;
        }
        ::ShowWindow(FHandle, SW_HIDE);
        return 0;
    }
    return ::DefWindowProcW(FHandle, Code, W, L);
}
