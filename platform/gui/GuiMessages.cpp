/*
 * Builds the window layer's texts; a variable part is joined to fixed words, so callers pass just
 * the reason or name and add a title themselves.
 */
#include "GuiMessages.h"

namespace GuiMessages {

AnsiString CannotOpenDisplay(std::string_view Reason) {
    return AnsiString("cannot open a display: ").append(Reason);
}

AnsiString VariableNotSet(std::string_view Name) { return AnsiString(Name).append(" is not set"); }

AnsiString NoDisplayVariableSet() { return "neither DISPLAY nor WAYLAND_DISPLAY is set"; }

AnsiString TooManyLines() { return "The list cannot hold more than 2147483647 lines"; }

AnsiString ErrorWithoutText() { return "An error occurred that has no text of its own"; }

}  // namespace GuiMessages
