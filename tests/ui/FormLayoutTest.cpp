// The main form against its layout table: placement, captions, font, tab
// order and children.

#include "UiFixtures.h"

#include <QFontInfo>

namespace {

struct Placement {
    const char* Name;
    QRect Geometry;
    friend void PrintTo(const Placement& Case, std::ostream* Out) { *Out << Case.Name; }
};

// The form is compared first because findChild looks below a widget and not at the widget itself.
// An unknown name gives null, which the caller has to check before use.
QWidget* WidgetNamed(const char* Name) {
    if (Form1->objectName() == Name) return Form1;
    return Form1->findChild<QWidget*>(Name, Qt::FindDirectChildrenOnly);
}

class FormPlacementTest : public FormFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(FormPlacementTest, SitsWhereTheTableSays) {
    QWidget* Widget = WidgetNamed(GetParam().Name);
    ASSERT_NE(Widget, nullptr);
    // Built from pos() and size() because for a window pos() includes the frame, while geometry()
    // leaves it out. For the two child controls both ways give the same rectangle.
    EXPECT_EQ(QRect(Widget->pos(), Widget->size()), GetParam().Geometry);
}

INSTANTIATE_TEST_SUITE_P(Layout, FormPlacementTest,
                         ::testing::Values(Placement{"Form1", QRect(192, 115, 870, 500)},
                                           Placement{"Button1", QRect(584, 24, 75, 25)},
                                           Placement{"ListBox1", QRect(32, 8, 393, 377)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

using FormLayoutTest = FormFixture;

TEST_F(FormLayoutTest, IsTheMainFormStoredInForm1) {
    EXPECT_EQ(App.MainForm(), Form1);
    EXPECT_TRUE(Form1->isWindow());
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(FormLayoutTest, CaptionsAreTheDesignerNames) {
    EXPECT_EQ(Form1->windowTitle(), "Form1");
    EXPECT_EQ(Form1->Button1->text(), "Button1");
}

TEST_F(FormLayoutTest, HoldsTheButtonAndTheListBoxAndNothingElse) {
    const QList<QWidget*> Children = Form1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The comparison covers order as well as content: the button has to come before the list box.
    // Searching direct children alone leaves out the list box's inner widgets, such as its
    // viewport.
    EXPECT_EQ(Children, (QList<QWidget*>{Form1->Button1, Form1->ListBox1}));
    EXPECT_EQ(Form1->Button1->objectName(), "Button1");
    EXPECT_EQ(Form1->ListBox1->objectName(), "ListBox1");
}

TEST_F(FormLayoutTest, TabGoesFromButtonToListBox) {
    std::vector<QWidget*> TabStops;
    // The focus chain is a ring, so the walk ends when it is back at the form. It also passes
    // widgets that Tab does not stop at, which the focus policy filters out.
    for (QWidget* Widget = Form1->nextInFocusChain(); Widget != Form1; Widget = Widget->nextInFocusChain()) {
        if (Widget->focusPolicy() & Qt::TabFocus) TabStops.push_back(Widget);
    }
    EXPECT_EQ(TabStops, (std::vector<QWidget*>{Form1->Button1, Form1->ListBox1}));
}

TEST_F(FormLayoutTest, EveryControlUsesTheFormFontOfElevenPixels) {
    for (QWidget* Widget : std::vector<QWidget*>{Form1, Form1->Button1, Form1->ListBox1}) {
        SCOPED_TRACE(Widget->objectName().toStdString());
        // font() gives the family asked for, whether or not it is installed, whereas QFontInfo
        // describes the font actually matched, so the size is checked on what gets drawn.
        EXPECT_EQ(Widget->font().family(), "MS Sans Serif");
        EXPECT_EQ(QFontInfo(Widget->font()).pixelSize(), 11);
    }
}

}  // namespace
