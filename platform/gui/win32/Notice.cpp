/*
 * Keeps one tracking tool tip per control and finds it again through a window property on that
 * control. ShowNotice gets or makes the tip, hides what it shows, sets its text and place,
 * activates it and starts a timer on the control. The timer and HideNotice both end the notice
 * through Hide.
 */
#include "Notice.h"

#include "Control.h"
#include "Form.h"
#include "VisibleText.h"
#include "win32/WideText.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kNoticeProperty = L"rawdatafile.Notice";
constexpr UINT_PTR kNoticeTimer = 0x4E4F;

// A tool is known by hwnd and uId together, so each message must carry the same pair that
// TTM_ADDTOOLW registered.
TOOLINFOW NoticeTool(HWND Notice, HWND Control) {
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof Tool;
    Tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    Tool.hwnd = Control;
    Tool.uId = reinterpret_cast<UINT_PTR>(Notice);
    return Tool;
}

HWND NoticeAt(HWND Control) { return static_cast<HWND>(::GetPropW(Control, kNoticeProperty)); }

// A system timer repeats until killed, so it goes first; a control that never had a notice passes
// through unchanged.
void Hide(HWND Control) {
    ::KillTimer(Control, kNoticeTimer);
    if (const HWND Notice = NoticeAt(Control)) {
        TOOLINFOW Tool = NoticeTool(Notice, Control);
        ::SendMessageW(Notice, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&Tool));
    }
}

void CALLBACK HideWhenDue(HWND Control, UINT /*Message*/, UINT_PTR /*Timer*/, DWORD /*Time*/) { Hide(Control); }

// The notice window of Control: a tool tip owned by its form, made at the
// first notice and destroyed with the form.
HWND MadeNotice(TControl& Control) {
    if (const HWND Notice = NoticeAt(Control.Handle())) return Notice;
    const HWND Notice = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                          Control.Form().Handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // No property is set on failure, so the next notice tries to make the window again.
    if (!Notice) return nullptr;
    TOOLINFOW Tool = NoticeTool(Notice, Control.Handle());
    Tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(Notice, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    ::SetPropW(Control.Handle(), kNoticeProperty, Notice);
    return Notice;
}

}  // namespace

void ShowNotice(TControl& Control, const AnsiString& Text) {
    const HWND Notice = MadeNotice(Control);
    if (!Notice) return;
    Hide(Control.Handle());
    std::wstring Wide = WideOf(VisibleText(Text));
    TOOLINFOW Tool = NoticeTool(Notice, Control.Handle());
    // Wide must outlive the TTM_UPDATETIPTEXTW call, which reads the text through this pointer.
    Tool.lpszText = Wide.data();
    ::SendMessageW(Notice, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&Tool));
    // Screen coordinates, which TTM_TRACKPOSITION takes: a control with left 200 and bottom 340
    // puts the tip at (200, 340).
    RECT Bounds;
    ::GetWindowRect(Control.Handle(), &Bounds);
    ::SendMessageW(Notice, TTM_TRACKPOSITION, 0, MAKELPARAM(Bounds.left, Bounds.bottom));
    ::SendMessageW(Notice, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&Tool));
    ::SetTimer(Control.Handle(), kNoticeTimer, kNoticeMilliseconds, &HideWhenDue);
}

void HideNotice(TControl& Control) { Hide(Control.Handle()); }
