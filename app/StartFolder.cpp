#include "StartFolder.h"

#include "Messages.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AnsiString Named(std::string_view Folder) {
    const std::string Path(Folder);
    return "'" + Path + "'";
}

}  // namespace

std::optional<AnsiString> NotAFolder(std::string_view Folder) {
    const std::string Path(Folder);
    struct stat Status;
    if (::stat(Path.c_str(), &Status) != 0) return Named(Folder) + " is not a folder: " + Messages::SystemReason(errno);
    if (!S_ISDIR(Status.st_mode)) return Named(Folder) + " is not a folder";
    return std::nullopt;
}

std::optional<AnsiString> EnterStartFolder(std::string_view Folder) {
    if (::chdir(std::string(Folder).c_str()) != 0) {
        return "cannot work in the folder " + Named(Folder) + ": " + Messages::SystemReason(errno);
    }
    return std::nullopt;
}
