#pragma once

#include "AnsiString.h"
#include "Exceptions.h"

#include <optional>

// The error being handled, as the application object shows it; to be
// called inside a catch block. An Exception as it is, EAbort as nothing at
// all; memory that ran out says so, any other standard exception its own
// text.
std::optional<Exception> HandledError();

// The text an error box shows for Error: its message as VisibleText shows
// it; a message that is empty as a text that says so.
AnsiString ShownErrorText(const Exception& Error);
