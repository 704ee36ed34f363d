// A control's hint: its accessible description always, its tool tip while
// ShowHint is set, both as VisibleText shows the hint.

#include "Button.h"
#include "ControlTexts.h"
#include "UiFixtures.h"

namespace {

struct HintStep {
    const char* Name;
    const char* Hint;  // set when not nullptr, else ShowHint is set to Show
    bool Show;
    const char* ToolTip;  // as a tool tip shows it
    const char* Description;
};

constexpr HintStep kHintSteps[] = {
    {"a hint while ShowHint is off", "a\x01<b>&amp;", false, "", "a\\x01<b>&amp;"},
    {"ShowHint set", nullptr, true, "a\\x01<b>&amp;", "a\\x01<b>&amp;"},
    {"another hint", "b\xFF  c", true, "b\\xFF  c", "b\\xFF  c"},
    {"no hint", "", true, "", ""},
    {"a hint again", "d", true, "d", "d"},
    {"ShowHint cleared", nullptr, false, "", "d"},
};

class ControlTest : public ApplicationFixture {
protected:
    TButton Control{nullptr};
};

TEST_F(ControlTest, ToolTipAndDescriptionFollowTheLatestHintAndShowHint) {
    EXPECT_FALSE(Control.ShowHint());
    for (const HintStep& Step : kHintSteps) {
        SCOPED_TRACE(Step.Name);
        if (Step.Hint) Control.Hint(Step.Hint);
        else Control.ShowHint(Step.Show);
        EXPECT_EQ(ShownToolTip(Control), Step.ToolTip);
        EXPECT_EQ(AccessibleText(Control, QAccessible::Description), Step.Description);
        EXPECT_EQ(Control.toolTip().isEmpty(), *Step.ToolTip == '\0') << "an empty tool tip shows as a box";
    }
}

}  // namespace
