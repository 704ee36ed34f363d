// Reads the window of rawdatafile.exe as another program sees it, for the
// tests under wine: the form is found by its class and caption, its controls
// by their system classes. Prints what is asked on standard output, one line
// each, and exits 1 when it is not there.
//   window_probe layout          the controls' places, in pixels at 96 dpi
//   window_probe list            the list's count of lines and its current one
//   window_probe clipboard       the clipboard's text, which it then empties
//   window_probe button          whether Button1 takes clicks: enabled or disabled
//   window_probe memory          the process's working set, in bytes
//   window_probe notice          the text of the notice shown
//   window_probe errorbox        the error box's caption and text
//   window_probe dismiss         presses the error box's OK

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HWND Form() { return ::FindWindowW(L"TForm", L"Form1"); }

DWORD FormProcess() {
    DWORD Process = 0;
    ::GetWindowThreadProcessId(Form(), &Process);
    return Process;
}

std::string Utf8(const std::wstring& Text) {
    if (Text.empty()) return {};
    const int Bytes = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(Bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Narrow.data(), Bytes, nullptr, nullptr);
    return Narrow;
}

std::wstring TextOf(HWND Window) {
    wchar_t Text[4096] = L"";
    ::SendMessageW(Window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(Text));
    return Text;
}

int Layout(HWND Form) {
    const UINT Dpi = ::GetDpiForWindow(Form);
    POINT Origin{0, 0};
    ::ClientToScreen(Form, &Origin);
    RECT Client;
    ::GetClientRect(Form, &Client);
    std::printf("Form1 %d %d\n", ::MulDiv(Client.right, 96, static_cast<int>(Dpi)), ::MulDiv(Client.bottom, 96, static_cast<int>(Dpi)));
    for (const auto& [Class, Name] : {std::pair{L"BUTTON", "Button1"}, std::pair{L"LISTBOX", "ListBox1"}}) {
        const HWND Control = ::FindWindowExW(Form, nullptr, Class, nullptr);
        if (!Control) return 1;
        RECT Bounds;
        ::GetWindowRect(Control, &Bounds);
        std::printf("%s %d %d %d %d\n", Name, ::MulDiv(Bounds.left - Origin.x, 96, static_cast<int>(Dpi)), ::MulDiv(Bounds.top - Origin.y, 96, static_cast<int>(Dpi)),
                    ::MulDiv(Bounds.right - Bounds.left, 96, static_cast<int>(Dpi)), ::MulDiv(Bounds.bottom - Bounds.top, 96, static_cast<int>(Dpi)));
    }
    // The tab order: the first control that takes the focus, then the next.
    const HWND First = ::GetNextDlgTabItem(Form, nullptr, FALSE);
    const HWND Second = ::GetNextDlgTabItem(Form, First, FALSE);
    wchar_t FirstClass[64] = L"", SecondClass[64] = L"";
    ::GetClassNameW(First, FirstClass, 64);
    ::GetClassNameW(Second, SecondClass, 64);
    std::printf("tab %s %s\n", Utf8(FirstClass).c_str(), Utf8(SecondClass).c_str());
    return 0;
}

int Lines(HWND Form) {
    const HWND List = ::FindWindowExW(Form, nullptr, L"LISTBOX", nullptr);
    if (!List) return 1;
    std::printf("%ld %ld\n", static_cast<long>(::SendMessageW(List, LB_GETCOUNT, 0, 0)),
                static_cast<long>(::SendMessageW(List, LB_GETCURSEL, 0, 0)));
    return 0;
}

int Clipboard() {
    if (!::OpenClipboard(nullptr)) return 1;
    const HANDLE Data = ::GetClipboardData(CF_UNICODETEXT);
    const auto* Text = Data ? static_cast<const wchar_t*>(::GlobalLock(Data)) : nullptr;
    if (Text) std::printf("%s\n", Utf8(Text).c_str());
    if (Text) ::GlobalUnlock(Data);
    ::EmptyClipboard();
    ::CloseClipboard();
    return Text ? 0 : 1;
}

int Memory() {
    const HANDLE Process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, FormProcess());
    if (!Process) return 1;
    PROCESS_MEMORY_COUNTERS_EX Counters{};
    Counters.cb = sizeof Counters;
    const BOOL Read = ::GetProcessMemoryInfo(Process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Counters), sizeof Counters);
    ::CloseHandle(Process);
    if (!Read) return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(Counters.WorkingSetSize));
    return 0;
}

// The visible top-level windows of Class of the form's process, or of any
// process while there is no form.
std::vector<HWND> ShownOfTheForm(const wchar_t* Class) {
    struct Search {
        const wchar_t* Class;
        DWORD Process;
        std::vector<HWND> Found;
    } Wanted{Class, FormProcess(), {}};
    ::EnumWindows(
        [](HWND Window, LPARAM Data) -> BOOL {
            auto& Wanted = *reinterpret_cast<Search*>(Data);
            wchar_t Class[64] = L"";
            DWORD Process = 0;
            ::GetClassNameW(Window, Class, 64);
            ::GetWindowThreadProcessId(Window, &Process);
            if ((Wanted.Process == 0 || Process == Wanted.Process) && std::wstring(Class) == Wanted.Class &&
                ::IsWindowVisible(Window)) {
                Wanted.Found.push_back(Window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Wanted));
    return Wanted.Found;
}

// Every tool tip shown, the hint's and the notice's.
int Notice() {
    const std::vector<HWND> Tips = ShownOfTheForm(L"tooltips_class32");
    for (const HWND Tip : Tips) std::printf("%s\n", Utf8(TextOf(Tip)).c_str());
    return Tips.empty() ? 1 : 0;
}

int ErrorBox(bool Dismiss) {
    const std::vector<HWND> Boxes = ShownOfTheForm(L"#32770");
    if (Boxes.empty()) return 1;
    const HWND Box = Boxes.front();
    if (Dismiss) {
        ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    std::printf("%s\n%s\n", Utf8(TextOf(Box)).c_str(), Utf8(TextOf(::GetDlgItem(Box, 0xFFFF))).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string Ask = argc > 1 ? argv[1] : "";
    const HWND Found = Form();
    if (!Found && Ask != "errorbox" && Ask != "dismiss") return 1;
    if (Ask == "layout") return Layout(Found);
    if (Ask == "list") return Lines(Found);
    if (Ask == "clipboard") return Clipboard();
    if (Ask == "button") {
        std::printf("%s\n", ::IsWindowEnabled(::FindWindowExW(Found, nullptr, L"BUTTON", nullptr)) ? "enabled" : "disabled");
        return 0;
    }
    if (Ask == "memory") return Memory();
    if (Ask == "notice") return Notice();
    if (Ask == "errorbox") return ErrorBox(false);
    if (Ask == "dismiss") return ErrorBox(true);
    std::fprintf(stderr, "window_probe: unknown request '%s'\n", Ask.c_str());
    return 2;
}
