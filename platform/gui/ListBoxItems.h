#pragma once


#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a list box, kept as one block of text, each line followed by
// '\n', so that a million lines cost two allocations that grow, not a million
// objects. A view sees them through the model interface.
class TListBoxItems : public QAbstractListModel {
public:
    explicit TListBoxItems(QObject* Parent);

    int Count() const { return static_cast<int>(FEnds.size()); }

    void Clear();

    // Appends the lines of every text that Produce passes to the sink it is
    // given, each line ending in '\n', and tells the views once. Lines
    // appended before an error leaves Produce stay, as if each had been added
    // on its own.
    template <class Producer>
    void AddText(Producer&& Produce) {
        try {
            Produce([this](std::string_view Text) { Store(Text); });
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
    void Store(std::string_view Text);
    void Publish();

    std::string FText;
    std::vector<std::size_t> FEnds;  // where each line's '\n' is in FText
    int FPublished = 0;              // lines the views have been told of
};
