#pragma once

#include "AnsiString.h"

#include <string_view>

// Every user-visible text of the platform layer, in one place.
namespace Messages {

AnsiString CannotCreateFile(std::string_view FileName, std::string_view Reason);
AnsiString CannotOpenFile(std::string_view FileName, std::string_view Reason);
AnsiString CannotReadFile(std::string_view FileName, std::string_view Reason);
AnsiString CannotWriteFile(std::string_view FileName, std::string_view Reason);
AnsiString FileInUse();
AnsiString SymbolicLink();
AnsiString SameFileAs(std::string_view OtherName);
// Text is shown with every NUL as "<NUL>", so that no message ends early.
AnsiString InvalidInteger(std::string_view Text);

// The system's description of an errno value.
AnsiString SystemReason(int ErrorNumber);

}  // namespace Messages
