/*
 * Builds the complete line in memory, so WriteAll gets it in one call.
 */
#include "MessageLine.h"

#include "AnsiString.h"
#include "VisibleText.h"

void WriteMessageLine(std::string_view Program, std::string_view Message, int Handle) {
    AnsiString Line(Program);
    Line.append(": ").append(VisibleText(Message)).push_back('\n');
    WriteAll(Handle, Line);
}
