#include "StandardStreams.h"
#include "FileIdentity.h"
#include "SystemError.h"
#include "WideText.h"
#include <algorithm>
#include <cerrno>
#include <io.h>
#include <windows.h>

namespace {
HANDLE Native(int Handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)); }

// A write of no bytes changes nothing, and fails on a handle open only for
// reading.
bool OpenForWriting(int Handle) {
    DWORD Written = 0;
    return ::WriteFile(Native(Handle), "", 0, &Written, nullptr) != 0;
}

bool IsConsole(HANDLE Stream) {
    DWORD Mode = 0;
    return ::GetFileType(Stream) == FILE_TYPE_CHAR && ::GetConsoleMode(Stream, &Mode) != 0;
}

// The console shows any character of the text's UTF-16, a byte of none as
// U+FFFD; written in pieces that split no pair of surrogates.
int WriteToConsole(HANDLE Console, std::string_view Text) {
    constexpr std::size_t kPiece = 8192;
    std::wstring Wide;
    WideOf(Text, Wide);
    std::wstring_view Rest = Wide;
    while (!Rest.empty()) {
        std::size_t Count = std::min(Rest.size(), kPiece);
        if (Count < Rest.size() && Rest[Count - 1] >= 0xD800 && Rest[Count - 1] <= 0xDBFF) --Count;
        DWORD Put = 0;
        if (!::WriteConsoleW(Console, Rest.data(), static_cast<DWORD>(Count), &Put, nullptr)) return ErrnoOf(::GetLastError());
        if (Put == 0) return EIO;
        Rest.remove_prefix(Put);
    }
    return 0;
}
}  // namespace

bool IsStreamClosed(int Handle) {
    const HANDLE Stream = Native(Handle);
    return Stream == INVALID_HANDLE_VALUE || Stream == nullptr || reinterpret_cast<intptr_t>(Stream) == -2;
}

// The stand-in is an end of a pipe whose other end is closed, the one that
// the stream's direction cannot use: reading standard input, or writing the
// others, fails.
void PutStandIn(int Handle) {
    HANDLE Read = nullptr, Write = nullptr;
    if (!::CreatePipe(&Read, &Write, nullptr, 0)) return;
    const bool Input = Handle == kStandardInput;
    ::CloseHandle(Input ? Read : Write);
    const HANDLE Kept = Input ? Write : Read;
    const int StandIn = ::_open_osfhandle(reinterpret_cast<intptr_t>(Kept), 0);
    if (StandIn < 0) {
        ::CloseHandle(Kept);
        return;
    }
    if (StandIn != Handle) {
        ::_dup2(StandIn, Handle);
        ::_close(StandIn);
    }
    ::SetStdHandle(Handle == kStandardInput ? STD_INPUT_HANDLE : Handle == kStandardOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE,
                   Native(Handle));
}

bool StreamWritesTo(int Handle, const char* FileName) { return IsFile(Handle, FileName) && OpenForWriting(Handle); }

// A file or a pipe takes the UTF-8 bytes as they are.
int WriteAll(int Handle, std::string_view Text) {
    const HANDLE Stream = Native(Handle);
    if (IsConsole(Stream)) return WriteToConsole(Stream, Text);
    while (!Text.empty()) {
        DWORD Put = 0;
        const auto Count = static_cast<DWORD>(std::min<std::size_t>(Text.size(), 1u << 30));
        if (!::WriteFile(Stream, Text.data(), Count, &Put, nullptr)) return ErrnoOf(::GetLastError());
        if (Put == 0) return EIO;
        Text.remove_prefix(Put);
    }
    return 0;
}
