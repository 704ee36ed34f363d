// The list box's lines: texts added one by one or a block at a time, lines
// formed from values, any mix of them, clearing and filling again.

#include "AddressSpace.h"
#include "ChildProcess.h"
#include "ListFixtures.h"
#include "SanitizerBuild.h"
#include "UiFixtures.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace {

// Drives the list box's model directly, without a window. Texts go in through Add and AddText,
// numbers through AddValueLines, whose callback writes a block of values at a time, and the
// results are read back through the model interface that a view uses. The tests of memory use run
// in a child process under an address space cap, which reports back as a string, so the parent's
// list and limits stay as they were.
class ListBoxItemsTest : public ApplicationFixture {
protected:
    ListBoxItems Items{nullptr};
};

TEST_F(ListBoxItemsTest, AddKeepsEachTextAsOneLine) {
    Items.Add("first");
    Items.Add("");
    // Add never splits: the line end stays inside the item, so four calls make four rows.
    Items.Add("two\nlines in one item");
    Items.Add("Data[7][0]=1");
    EXPECT_EQ(Items.Count(), 4);
    EXPECT_EQ(DisplayTexts(Items),
              (std::vector<std::string>{"first", "", "two\nlines in one item", "Data[7][0]=1"}));
}

TEST_F(ListBoxItemsTest, AddTextSplitsAtLineEnds) {
    // A line end closes a line and does not start another, so the last two line ends here give one
    // empty line, not two. An empty text adds no line at all.
    Items.AddText("DataCount=2\nFieldCount=3\n\n");
    Items.AddText("");
    Items.AddText("a\nb\n");
    EXPECT_EQ(DisplayTexts(Items), (std::vector<std::string>{"DataCount=2", "FieldCount=3", "", "a", "b"}));
}

TEST_F(ListBoxItemsTest, ValueLinesAreFormedFromTheirIndexAndValue) {
    AddRowLines(Items, 0, 3, [](std::int32_t Row) { return Row == 2 ? -2147483647 : Row * 10 - 5; });
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
    // int.
    AddRowLines(Items, 2147483645, 2, [](std::int32_t) { return -2147483647 - 1; });
    EXPECT_EQ(DisplayTexts(Items),
              (std::vector<std::string>{"Data[0][0]=-5", "Data[1][0]=5", "Data[2][0]=-2147483647",
                                        "Data[2147483645][0]=-2147483648", "Data[2147483646][0]=-2147483648"}));
}

TEST_F(ListBoxItemsTest, MixedAppendsKeepTheirOrder) {
    Items.AddText("head\n");
    AddRowLines(Items, 0, 2, [](std::int32_t Row) { return Row + 100; });
    Items.Add("between");
    AddRowLines(Items, 5, 1, [](std::int32_t) { return 7; });
    // A call for zero rows adds no line and must leave the order of its neighbours intact.
    AddRowLines(Items, 0, 0, [](std::int32_t) { return 0; });
    Items.AddText("x\ny\n");
    EXPECT_EQ(DisplayTexts(Items), (std::vector<std::string>{"head", "Data[0][0]=100", "Data[1][0]=101", "between",
                                                             "Data[5][0]=7", "x", "y"}));
}

TEST_F(ListBoxItemsTest, ClearEmptiesTheListForTheNextFill) {
    Items.AddText("DataCount=2\n");
    AddRowLines(Items, 0, 100000, [](std::int32_t Row) { return Row; });
    Items.Clear();
    EXPECT_EQ(Items.Count(), 0);
    EXPECT_EQ(Items.rowCount(QModelIndex()), 0);
    // The text and the value line after the clear must land in rows 0 and 1, with nothing left of
    // the 100001 lines before.
    Items.Add("again");
    AddRowLines(Items, 0, 1, [](std::int32_t) { return 4; });
    EXPECT_EQ(DisplayTexts(Items), (std::vector<std::string>{"again", "Data[0][0]=4"}));
}

// A fill after a clear takes the slabs the clear kept: each slab holds
// the values of its own lines, whether kept or new, of any count.
TEST_F(ListBoxItemsTest, AFillAfterAClearListsItsOwnValuesInEverySlab) {
    constexpr std::int32_t Slab = ListBoxItems::kValuesASlab;
    // The first fill ends five values into its third slab, and the second needs a fourth. No row
    // has the same value in both, as -Row equals Row * 3 + 1 for no whole number, so a leftover
    // value shows wherever it is read.
    AddRowLines(Items, 0, 2 * Slab + 5, [](std::int32_t Row) { return -Row; });
    Items.Clear();
    const std::int32_t Rows = 3 * Slab + 1;
    AddRowLines(Items, 0, Rows, [](std::int32_t Row) { return Row * 3 + 1; });
    ASSERT_EQ(Items.Count(), Rows);
    // The rows on both sides of the first slab border, the starts of later slabs, the first row
    // past the end of the old fill, and the last row, alone in its slab.
    for (const std::int32_t Row : {0, Slab - 1, Slab, 2 * Slab, 2 * Slab + 5, 3 * Slab, Rows - 1}) {
        EXPECT_EQ(Items.data(Items.index(Row), Qt::DisplayRole).toString().toStdString(),
                  "Data[" + std::to_string(Row) + "][0]=" + std::to_string(Row * 3 + 1));
    }
}

// What a clear kept and the next fill did not take goes back to the system
// with that fill, whether it lists fewer lines, none, or fails: under a cap
// on the address space, a block larger than the room left beside the kept
// slabs fits after it.
TEST_F(ListBoxItemsTest, SlabsAClearKeptAreGivenBackByTheNextFill) {
    if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    const auto Zeros = [](std::int32_t, std::int32_t Size, std::int32_t* Values) { std::fill_n(Values, Size, 0); };
    const std::vector<std::pair<std::string, std::function<void(ListBoxItems&)>>> NextFills{
        {"fewer lines", [&](ListBoxItems& List) { List.AddValueLines(kReportRowLine, 0, 2, Zeros); }},
        {"no lines", [&](ListBoxItems& List) { List.AddValueLines(kReportRowLine, 0, 0, Zeros); }},
        {"a failing fill",
         [](ListBoxItems& List) {
             // The exception is caught here so that the child goes on to try the large block; a
             // failed fill must give the kept slabs back as well.
             try {
                 List.AddValueLines(kReportRowLine, 0, 5,
                                    [](std::int32_t, std::int32_t, std::int32_t*) { throw std::runtime_error("read"); });
             } catch (const std::runtime_error&) {
             }
         }},
    };
    for (const auto& [Name, Fill] : NextFills) {
        // Each fill gets a child of its own, so it starts from an empty list and its own cap,
        // whatever the fill before it did.
        const ChildOutcome Outcome = RunInChild(AddressSpaceCap(std::int64_t{768} << 20), [&] {
            AddRowLines(Items, 0, 96 * ListBoxItems::kValuesASlab, [](std::int32_t Row) { return Row; });
            Items.Clear();
            Fill(Items);
            constexpr std::size_t kBlockBytes = std::size_t{512} << 20;
            // Asked of the system directly, so that free memory held by the allocator cannot serve
            // it. The cap counts mapped addresses, not touched pages, so the block need not be
            // written to. At 512 MiB against a cap of 768, it leaves 256 MiB for everything still
            // held.
            void* const Block = ::mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (Block == MAP_FAILED) return std::string("no room");
            ::munmap(Block, kBlockBytes);
            return std::string("room");
        });
        EXPECT_EQ(Outcome.Report, "room") << Name;
    }
}

TEST_F(ListBoxItemsTest, ValueLinesThatFailToFillAreNotAppended) {
    // A line from before the failing call, to show that the failure takes back nothing but its own
    // lines.
    Items.Add("kept");
    EXPECT_THROW(Items.AddValueLines(kReportRowLine, 0, 5, [](std::int32_t, std::int32_t, std::int32_t*) { throw std::runtime_error("read"); }),
                 std::runtime_error);
    EXPECT_EQ(DisplayTexts(Items), std::vector<std::string>{"kept"});
}

// The lines of the largest table take 8 GiB of values: never asked for in
// one block, so that the first slabs fit under a cap of 1 GiB.
TEST_F(ListBoxItemsTest, ValueLinesOfTheLargestTableAreKeptInSlabs) {
    if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    const ChildOutcome Outcome = RunInChild(AddressSpaceCap(std::int64_t{1} << 30), [&] {
        std::int64_t Filled = 0;
        try {
            Items.AddValueLines(kReportRowLine, 0, 2147483647, [&](std::int32_t, std::int32_t Size, std::int32_t* Values) {
                std::fill_n(Values, Size, 0);
                Filled += Size;
                // Ends the fill after 64 Mi values, 256 MiB at four bytes each, well below the
                // cap. Getting this far shows that no block for all the lines was asked for first.
                if (Filled >= 64 << 20) throw std::runtime_error("enough");
            });
        } catch (const std::bad_alloc&) {
            // Only a refused allocation ends here; the runtime_error below is the test's own stop.
            return "out of memory after " + std::to_string(Filled) + " values";
        } catch (const std::runtime_error&) {
        }
        // The shift rounds down to whole Mi, so a last block that overshoots the limit by less
        // than 1 Mi still prints 64. The count is 0 because a fill that throws appends none of its
        // lines.
        return std::to_string(Filled >> 20) + " Mi values filled, " + std::to_string(Items.Count()) + " lines";
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "64 Mi values filled, 0 lines");
}

TEST_F(ListBoxItemsTest, ValueLinesOutsideTheIndexRangeAreRefused) {
    const auto Zeros = [](std::int32_t, std::int32_t Size, std::int32_t* Values) { std::fill_n(Values, Size, 0); };
    // Two lines from 2147483647 would need the index 2147483648, one more than 32 bits with a sign
    // can hold.
    for (const std::int32_t FirstIndex : {-1, 2147483647}) {
        EXPECT_THROW(Items.AddValueLines(kReportRowLine, FirstIndex, 2, Zeros), std::out_of_range) << FirstIndex;
    }
    // The last pair that fits: its second line has the largest index, 2147483647.
    Items.AddValueLines(kReportRowLine, 2147483646, 2, Zeros);
    EXPECT_EQ(DisplayTexts(Items), (std::vector<std::string>{"Data[2147483646][0]=0", "Data[2147483647][0]=0"}));
}

TEST_F(ListBoxItemsTest, ViewsAreToldOfEveryAppendAndOfTheClear) {
    QSignalSpy Inserted(&Items, &QAbstractItemModel::rowsInserted);
    QSignalSpy Reset(&Items, &QAbstractItemModel::modelReset);
    Items.AddText("a\nb\n");
    AddRowLines(Items, 0, 3, [](std::int32_t Row) { return Row; });
    Items.Add("c");
    ASSERT_EQ(Inserted.size(), 3);
    // One signal for each append, however many lines it adds. Arguments 1 and 2 of rowsInserted
    // are the first and last new row, both included: two texts take rows 0 to 1, three values 2 to
    // 4, the single text row 5.
    const std::vector<std::pair<int, int>> Ranges{{0, 1}, {2, 4}, {5, 5}};
    for (std::size_t I = 0; I < Ranges.size(); ++I) {
        EXPECT_EQ(Inserted[static_cast<qsizetype>(I)][1].toInt(), Ranges[I].first);
        EXPECT_EQ(Inserted[static_cast<qsizetype>(I)][2].toInt(), Ranges[I].second);
    }
    Items.Clear();
    EXPECT_EQ(Reset.size(), 1);
}

TEST_F(ListBoxItemsTest, OnlyTheDisplayRoleOfARowHasData) {
    Items.Add("line");
    EXPECT_FALSE(Items.data(Items.index(0), Qt::EditRole).isValid());
    // A row has no rows below it; a model that ignored the parent would look like a tree without
    // end.
    EXPECT_EQ(Items.rowCount(Items.index(0)), 0);
}

}  // namespace
