/*
 * Builds message texts by appending pieces to an AnsiString. The file errors share one pattern
 * whose last part is a reason, and several other functions here return text made to be passed in
 * as that reason.
 */
#include "Messages.h"

#include <cstring>

namespace Messages {

namespace {
// With "Cannot open", a.txt and reason R the text is: Cannot open file "a.txt": R.
AnsiString FileError(std::string_view What, std::string_view FileName, std::string_view Reason) {
    AnsiString Text;
    Text.append(What).append(" file \"").append(FileName).append("\": ").append(Reason);
    return Text;
}
}  // namespace

AnsiString CannotCreateFile(std::string_view FileName, std::string_view Reason) {
    return FileError("Cannot create", FileName, Reason);
}

AnsiString CannotOpenFile(std::string_view FileName, std::string_view Reason) {
    return FileError("Cannot open", FileName, Reason);
}

AnsiString CannotReadFile(std::string_view FileName, std::string_view Reason) {
    return FileError("Cannot read", FileName, Reason);
}

AnsiString CannotWriteFile(std::string_view FileName, std::string_view Reason) {
    return FileError("Cannot write", FileName, Reason);
}

AnsiString FileInUse() { return "File is in use by another instance"; }

AnsiString SymbolicLink() { return "Is a symbolic link, which is not written through"; }

// A reason, not a whole message: passed to CannotWriteFile it follows the colon.
AnsiString SameFileAs(std::string_view OtherName) {
    AnsiString Reason = "It is the same file as \"";
    Reason.append(OtherName).append("\"");
    return Reason;
}

AnsiString InvalidInteger(std::string_view Text) {
    AnsiString Message = "'";
    Message.append(Text).append("' is not a valid integer value");
    return Message;
}

AnsiString OutOfMemory(std::string_view Doing) { return AnsiString("Out of memory while ").append(Doing); }

AnsiString NoTable(std::string_view FullPath) {
    AnsiString Text = "no table ";
    Text.append(FullPath).append("; the report is empty");
    return Text;
}

// Takes the number as an argument, so a caller can save errno before a close that may change it.
AnsiString SystemReason(int ErrorNumber) { return std::strerror(ErrorNumber); }

}  // namespace Messages
