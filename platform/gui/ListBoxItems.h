#pragma once


#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a list box, kept as one block of text, so that a million lines
// cost two allocations that grow, not a million objects. A view sees them
// through the model interface.
class TListBoxItems : public QAbstractListModel {
public:
    explicit TListBoxItems(QObject* Parent);

    int Count() const { return static_cast<int>(FEnds.size()); }

    void Clear();

    // Appends every line that Produce passes to the sink it is given, and
    // tells the views once. Lines appended before an error leaves Produce
    // stay, as if each had been added on its own.
    template <class Producer>
    void AddLines(Producer&& Produce) {
        try {
            Produce([this](std::string_view Line) { Store(Line); });
        } catch (...) {
            Publish();
            throw;
        }
        Publish();
    }

    int rowCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

private:
    std::string_view Line(int Index) const;
    void Store(std::string_view Line);
    void Publish();

    std::string FText;
    std::vector<std::size_t> FEnds;  // end of each line in FText
    int FPublished = 0;              // lines the views have been told of
};
