/*
 * Supplies LinePrefix with the text to look for, case-folded when case is ignored, and compares a
 * line by converting it to a QString. FText keeps the unfolded text, as startsWith handles case
 * itself.
 */
#pragma once

#include "LinePrefix.h"
#include "QtText.h"

#include <QString>

// A line prefix compared as Qt compares strings.
class QtLinePrefix final : public LinePrefix {
public:
    QtLinePrefix(const QString& Text, Qt::CaseSensitivity Case)
        : LinePrefix(Compared(Text, Case), Case == Qt::CaseSensitive), FText(Text), FCase(Case) {}

private:
    // Static because it runs for the base class's argument, before the members exist.
    static std::u16string Compared(const QString& Text, Qt::CaseSensitivity Case) {
        return (Case == Qt::CaseSensitive ? Text : Text.toCaseFolded()).toStdU16String();
    }

    bool TextStartsWith(std::string_view Line) const override { return ToQString(Line).startsWith(FText, FCase); }

    QString FText;
    Qt::CaseSensitivity FCase;
};
