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
// Text as it stands, NUL included; the programs show every message through
// VisibleText.
AnsiString InvalidInteger(std::string_view Text);
// Memory ran out while Doing, such as "converting TEST.TXT".
AnsiString OutOfMemory(std::string_view Doing);
// "no table FullPath; the report is empty", for a run that found no table.
AnsiString NoTable(std::string_view FullPath);

// The system's description of an errno value.
AnsiString SystemReason(int ErrorNumber);

}  // namespace Messages
