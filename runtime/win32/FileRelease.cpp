#include "FileRelease.h"
#include "Handles.h"
#include "InBackground.h"
#include <io.h>
#include <utility>
#include <windows.h>

// Windows closes the file on a thread of this process for either releaser.
namespace {
// Whether Handle's file takes no room on its device.
bool TakesNoRoom(int Handle) {
    FILE_STANDARD_INFO Info{};
    return ::GetFileInformationByHandleEx(reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)), FileStandardInfo, &Info,
                                          sizeof Info) &&
           Info.AllocationSize.QuadPart == 0;
}
}  // namespace

FileRelease::FileRelease(int Handle, ReleaseBy) {
    if (Handle < 0) return;
    if (TakesNoRoom(Handle)) {
        CloseHandle(Handle);
        return;
    }
    FHandle = Handle;
}

void FileRelease::LetGo() {
    if (FHandle >= 0) InBackground([Handle = std::exchange(FHandle, -1)] { CloseHandle(Handle); });
}

bool FileRelease::ReleaseNow() {
    if (FHandle < 0) return false;
    CloseHandle(std::exchange(FHandle, -1));
    return true;
}
