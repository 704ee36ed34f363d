/*
 * Checks a folder argument step by step and changes the process's directory only as the last step,
 * so a refusal leaves it untouched.
 */
#include "StartFolder.h"

#include "Messages.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::optional<AnsiString> EnterStartFolder(std::string_view Folder) {
    const std::string Path(Folder);
    const AnsiString Named = "'" + Path + "'";
    // Tested before the file system is asked, so a folder named -x has to be given as ./-x.
    if (Path.starts_with("-")) return "unknown option " + Named;
    struct stat Status;
    if (::stat(Path.c_str(), &Status) != 0) return Named + " is not a folder: " + Messages::SystemReason(errno);
    if (!S_ISDIR(Status.st_mode)) return Named + " is not a folder";
    if (::chdir(Path.c_str()) != 0) return "cannot work in the folder " + Named + ": " + Messages::SystemReason(errno);
    return std::nullopt;
}
