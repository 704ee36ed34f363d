#pragma once

#include "WindowsCommandLine.h"
#include "win32/WideText.h"

#include <windows.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

// Test helpers on the Win32 API: a folder of a test's own, files by their
// UTF-16 names, and the console tool started with a UTF-16 command line.
namespace ToolRun {

inline std::string ReadBytes(const std::wstring& Name) {
    std::ifstream In(Name.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::wstring& Name, const std::string& Bytes) {
    std::ofstream(Name.c_str(), std::ios::binary | std::ios::trunc) << Bytes;
}

// A file of the worked example (tests/support/worked-example).
inline std::string Example(const char* Name) { return ReadBytes(WideOf(std::string(RAWDATAFILE_WORKED_EXAMPLE) + "/" + Name)); }

// The names in Folder, "." and ".." left out.
inline std::set<std::wstring> Entries(const std::wstring& Folder) {
    std::set<std::wstring> Names;
    WIN32_FIND_DATAW Found;
    const HANDLE Search = ::FindFirstFileW((Folder + L"\\*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return Names;
    do {
        const std::wstring Name = Found.cFileName;
        if (Name != L"." && Name != L"..") Names.insert(Name);
    } while (::FindNextFileW(Search, &Found));
    ::FindClose(Search);
    return Names;
}

inline void RemoveTree(const std::wstring& Folder) {
    for (const std::wstring& Name : Entries(Folder)) {
        const std::wstring Path = Folder + L"\\" + Name;
        if ((::GetFileAttributesW(Path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            RemoveTree(Path);
        } else {
            ::DeleteFileW(Path.c_str());
        }
    }
    ::RemoveDirectoryW(Folder.c_str());
}

// A new folder under the system's folder for temporary files, removed with
// all it holds when the object goes.
class OwnFolder {
public:
    OwnFolder() {
        wchar_t Temporary[MAX_PATH];
        ::GetTempPathW(MAX_PATH, Temporary);
        for (unsigned Try = 0;; ++Try) {
            FPath = std::wstring(Temporary) + L"win32-tests-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(Try);
            if (::CreateDirectoryW(FPath.c_str(), nullptr)) break;
        }
    }
    ~OwnFolder() { RemoveTree(FPath); }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::wstring& Path() const { return FPath; }
    std::wstring operator/(const std::wstring& Name) const { return FPath + L"\\" + Name; }

private:
    std::wstring FPath;
};

// A handle that a started program inherits.
inline HANDLE Inheritable(HANDLE Handle) {
    ::SetHandleInformation(Handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return Handle;
}

inline HANDLE CreateOutput(const std::wstring& Name) {
    return Inheritable(::CreateFileW(Name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The command line of the console tool with Arguments, each quoted.
inline std::wstring CommandLineOf(std::initializer_list<std::wstring> Arguments) {
    std::wstring Line = QuotedArgument(std::string_view(RAWDATAFILE_REPORT_EXE));
    for (const std::wstring& Argument : Arguments) Line += L" " + QuotedArgument(Argument);
    return Line;
}

// The console tool started in Folder with Arguments, its standard output
// and standard error on Output and Errors (inheritable handles), standard
// input on none; its process, for the caller to wait on and close.
inline PROCESS_INFORMATION StartTool(const std::wstring& Folder, std::initializer_list<std::wstring> Arguments,
                                 HANDLE Output, HANDLE Errors) {
    std::wstring Line = CommandLineOf(Arguments);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = nullptr;
    Startup.hStdOutput = Output;
    Startup.hStdError = Errors;
    PROCESS_INFORMATION Started{};
    if (!::CreateProcessW(nullptr, Line.data(), nullptr, nullptr, TRUE, 0, nullptr, Folder.c_str(), &Startup, &Started)) {
        Started.hProcess = nullptr;
    }
    if (Started.hThread != nullptr) ::CloseHandle(Started.hThread);
    return Started;
}

inline DWORD WaitForExit(HANDLE Process) {
    ::WaitForSingleObject(Process, INFINITE);
    DWORD Code = 0;
    ::GetExitCodeProcess(Process, &Code);
    ::CloseHandle(Process);
    return Code;
}

// What a run of the console tool left: its exit code and its two streams'
// bytes.
struct Outcome {
    DWORD ExitCode = 0;
    std::string Output;
    std::string Errors;
};

// The console tool run to its end in Folder with Arguments, its streams
// into files beside Folder.
inline Outcome RunTool(const std::wstring& Folder, std::initializer_list<std::wstring> Arguments,
                   const std::wstring& StreamsFolder) {
    const std::wstring OutputName = StreamsFolder + L"\\stdout", ErrorsName = StreamsFolder + L"\\stderr";
    const HANDLE Output = CreateOutput(OutputName), Errors = CreateOutput(ErrorsName);
    const PROCESS_INFORMATION Started = StartTool(Folder, Arguments, Output, Errors);
    ::CloseHandle(Output);
    ::CloseHandle(Errors);
    Outcome Result;
    if (Started.hProcess == nullptr) return {~DWORD(0), "", "not started"};
    Result.ExitCode = WaitForExit(Started.hProcess);
    Result.Output = ReadBytes(OutputName);
    Result.Errors = ReadBytes(ErrorsName);
    return Result;
}

}  // namespace ToolRun
