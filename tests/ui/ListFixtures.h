#pragma once

#include "ListBoxItems.h"
#include "fMain.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <string>
#include <vector>

// Appends the row lines of Count rows from FirstRow, whose column 0 holds
// ValueOf(Row).
template <class ValueFunction>
void AddRowLines(ListBoxItems& Items, std::int32_t FirstRow, std::int32_t Count, ValueFunction ValueOf) {
    Items.AddValueLines(kReportRowLine, FirstRow, Count, [&](std::int32_t First, std::int32_t Size, std::int32_t* Values) {
        for (std::int32_t I = 0; I < Size; ++I) Values[I] = ValueOf(FirstRow + First + I);
    });
}

// Every row's display text.
inline std::vector<std::string> DisplayTexts(const QAbstractItemModel& Model) {
    std::vector<std::string> Texts;
    for (int Row = 0; Row < Model.rowCount(); ++Row) {
        Texts.push_back(Model.data(Model.index(Row, 0)).toString().toStdString());
    }
    return Texts;
}
