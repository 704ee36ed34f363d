#pragma once

#include "StandardStreams.h"

#include <string_view>

// Writes "Program: Message" and a line end to the descriptor Handle, Message
// shown by VisibleText; a write that fails is let go, as there is nowhere
// left to say so.
void WriteMessageLine(std::string_view Program, std::string_view Message, int Handle = kStandardError);
