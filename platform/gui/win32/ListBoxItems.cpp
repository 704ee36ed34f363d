/*
 * Sets the list box's row count from FLines, then repaints it.
 */
#include "ListBoxItems.h"

void ListBoxItems::TellCount() {
    ::SendMessageW(FListBox, LB_SETCOUNT, static_cast<WPARAM>(FLines.Count()), 0);
    ::InvalidateRect(FListBox, nullptr, TRUE);
}
