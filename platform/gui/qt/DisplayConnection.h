#pragma once

#include "AnsiString.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <optional>

// Why no display can be opened for the window systems that "-platform" in
// argv or else QT_QPA_PLATFORM select (by default X11 or Wayland): the
// variable that names the display is not set. Empty when a display may open.
std::optional<AnsiString> MissingDisplay(int argc, char** argv);

// Tells the user that no display can be opened and gives the exit code the
// process then ends with; gets the whole message, as it stands (a reason
// from the window system may hold any bytes).
using NoDisplayReport = std::function<int(const AnsiString& Message)>;

// Connects to the window system and returns the Qt application. When no
// display can be opened, seen beforehand or by Qt's fatal error while it
// connects, Report gets "cannot open a display: <reason>" and the process
// ends with the exit code it gives instead of Qt's abort. Qt's messages while it
// connects are held back and passed on only when it succeeds.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const NoDisplayReport& Report);
