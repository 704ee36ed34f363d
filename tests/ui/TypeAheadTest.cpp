// Type-ahead in the list box: the row a key takes the list to is the one
// Qt's own list of the same texts goes to, and a search on a long list
// reads no row through the model.

#include "ListFixtures.h"
#include "UiFixtures.h"

#include <QStringListModel>

namespace {

// Tests where typed keys move the current row of TListBox. The first suite fills a list with text
// rows and value rows, copies the display texts into a QStringListModel, types the same keys into
// a TListBox and a plain QListView from several start rows and compares the rows reached. The
// second suite searches a list of two million value rows for a known row and counts the calls of
// data() on the model, which must stay below ten.
struct TypeCase {
    const char* Name;
    std::vector<QString> Keys;  // typed quickly, one search
    friend void PrintTo(const TypeCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class TypeAheadTest : public ApplicationFixture, public ::testing::WithParamInterface<TypeCase> {
protected:
    // Keys typed within the interval extend one search. A day, 86,400,000 milliseconds, keeps a
    // slow run from splitting it; the setting is application-wide, so the destructor puts back
    // 400, Qt's default.
    TypeAheadTest() { QApplication::setKeyboardInputInterval(24 * 60 * 60 * 1000); }
    ~TypeAheadTest() override { QApplication::setKeyboardInputInterval(400); }
};

// Texts and value lines mixed, with rows of the same start in both kinds.
void FillMixedList(ListBoxItems& Items) {
    Items.AddText(ReportLines::Head(150, 2));
    AddRowLines(Items, 0, 150, [](std::int32_t Row) { return Row % 7 == 0 ? -Row * 1001 : Row * 37; });
    // The literal is split before ber because b and e are hex digits and would be read as part of
    // the escape \xbc.
    Items.AddText("\xc3\x84rger\n\xc3\xbc" "ber\nData[7][0]=x\ndataCount\nzebra\nZ\n");
    AddRowLines(Items, 1000, 20, [](std::int32_t Row) { return Row; });
    Items.Add("Data[10");
}

int RowAfterTyping(QAbstractItemView& View, int Start, const std::vector<QString>& Keys) {
    View.setCurrentIndex(View.model()->index(Start, 0));
    for (const QString& Key : Keys) View.keyboardSearch(Key);
    return View.currentIndex().row();
}

TEST_P(TypeAheadTest, GoesWhereQtsOwnListGoes) {
    TListBox List(nullptr);
    FillMixedList(*List.Items);
    const std::vector<std::string> Texts = DisplayTexts(*List.Items);
    QStringList QtTexts;
    for (const std::string& Text : Texts) QtTexts << QString::fromStdString(Text);
    QStringListModel QtModel(QtTexts);
    // The head takes rows 0 to 2 and the first run rows 3 to 152, so 3 and 153 are the first value
    // line and the first text after the run. From the last row the search has to wrap.
    for (const int Start : {0, 2, 3, 60, 153, 160, static_cast<int>(Texts.size()) - 1}) {
        // Each start row gets new views: within the long interval, keys would add to the search
        // left by the start row before.
        TListBox Ours(nullptr);
        Ours.setModel(List.Items);
        QListView Theirs;
        Theirs.setModel(&QtModel);
        EXPECT_EQ(RowAfterTyping(Ours, Start, GetParam().Keys), RowAfterTyping(Theirs, Start, GetParam().Keys))
            << "from row " << Start;
    }
}

// Data[101 begins row 101 of the first run as well as rows 1010 to 1019 of the second, so the
// start row decides which is right.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAheadTest,
    ::testing::Values(TypeCase{"D", {"D"}}, TypeCase{"LowerD", {"d"}}, TypeCase{"F", {"F"}},
                      TypeCase{"SameKeyThrice", {"D", "D", "D"}}, TypeCase{"ZTwice", {"z", "z"}},
                      TypeCase{"TypedRowNumber", {"D", "a", "t", "a", "[", "1", "4"}},
                      TypeCase{"RowNumberPrefix", {"data[1"}}, TypeCase{"RowZero", {"Data[0"}},
                      TypeCase{"LeadingZero", {"Data[00"}}, TypeCase{"WholeLine", {"Data[14][0]=518"}},
                      TypeCase{"WrongValue", {"Data[14][0]=519"}}, TypeCase{"NegativeValue", {"Data[7][0]=-"}},
                      TypeCase{"TextLikeAValueLine", {"Data[7][0]=x"}}, TypeCase{"SecondRun", {"Data[101"}},
                      TypeCase{"SecondRunExact", {"DATA[1019]"}}, TypeCase{"PastTheRows", {"Data[2000"}},
                      TypeCase{"TextAfterLead", {"Data[x"}}, TypeCase{"NoMatch", {"x", "y", "z"}},
                      TypeCase{"UpperUmlaut", {"\xc3\x9c"}}, TypeCase{"LowerUmlaut", {"\xc3\xa4"}},
                      TypeCase{"CountLine", {"DataC"}}, TypeCase{"EmptySearch", {""}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every row's data read through the model counted.
class CountingItems : public ListBoxItems {
public:
    CountingItems() : ListBoxItems(nullptr) {}
    QVariant data(const QModelIndex& Index, int Role) const override {
        ++Reads;
        return ListBoxItems::data(Index, Role);
    }
    mutable int Reads = 0;
};

struct LongListCase {
    const char* Name;
    QString Keys;
    int Start;
    int Row;
    friend void PrintTo(const LongListCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class LongListTypeAheadTest : public ApplicationFixture, public ::testing::WithParamInterface<LongListCase> {};

constexpr int kLongRows = 2'000'000;

TEST_P(LongListTypeAheadTest, FindsTheRowWithoutReadingRows) {
    CountingItems Items;
    Items.AddText(ReportLines::Head(kLongRows, 1));
    // Row 5 gets 5 ^ 0x5555 = 21840, so WrongValue's Data[5][0]=5 matches no line.
    AddRowLines(Items, 0, kLongRows, [](std::int32_t Row) { return Row ^ 0x5555; });
    TListBox List(nullptr);
    List.setModel(&Items);
    List.setCurrentIndex(Items.index(GetParam().Start));
    List.keyboardSearch(GetParam().Keys);
    EXPECT_EQ(List.currentIndex().row(), GetParam().Row);
    EXPECT_LT(Items.Reads, 10);
}

// Data[n] stands at row n + 3, after the three head rows, so Data[1999999 is at 2000002, which is
// kLongRows + 2. From row 0, D goes to row 3 and not to DataCount, because the search starts past
// the current row. Without a match the current row stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, LongListTypeAheadTest,
    ::testing::Values(LongListCase{"FirstDataLine", "D", 0, 3}, LongListCase{"FieldCount", "f", 0, 1},
                      LongListCase{"WrapsToTheTop", "D", kLongRows + 2, 0},
                      LongListCase{"NearTheEnd", "Data[1999999", 0, kLongRows + 2},
                      LongListCase{"WholeLineNearTheEnd",
                                   QString("Data[1999998][0]=%1").arg(1999998 ^ 0x5555), 5, kLongRows + 1},
                      LongListCase{"NoLineMatches", "x", 0, 0}, LongListCase{"WrongValue", "Data[5][0]=5", 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
