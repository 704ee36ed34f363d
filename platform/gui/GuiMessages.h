#pragma once

#include "AnsiString.h"

#include <string_view>

// Every user-visible text of the window layer, in one place.
namespace GuiMessages {

AnsiString CannotOpenDisplay(std::string_view Reason);
AnsiString VariableNotSet(std::string_view Name);
AnsiString NoDisplayVariableSet();
AnsiString TooManyLines();
AnsiString ErrorWithoutText();

}  // namespace GuiMessages
