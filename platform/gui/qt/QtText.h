#pragma once

#include "AnsiString.h"
#include "VisibleText.h"

#include <QString>

#include <string_view>

// Conversions between the 8-bit strings of the library, in the system's code
// page, and Qt's strings.
inline QString ToQString(std::string_view Text) {
    return QString::fromLocal8Bit(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Text as the window shows it to the user, in a tool tip, a notice or an
// accessible text: as VisibleText shows it, the way of every message.
inline QString ToVisibleQString(std::string_view Text) { return ToQString(VisibleText(Text)); }

inline AnsiString ToAnsiString(const QString& Text) { return Text.toLocal8Bit().toStdString(); }
