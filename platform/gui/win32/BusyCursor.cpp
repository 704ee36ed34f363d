#include "BusyCursor.h"

#include <windows.h>

namespace {

int Holders = 0;  // the UI thread's only

// Has the window under the pointer set its cursor again.
void AskForTheCursor() {
    POINT Place;
    if (::GetCursorPos(&Place)) ::SetCursorPos(Place.x, Place.y);
}

}  // namespace

BusyCursor::BusyCursor() {
    ++Holders;
    Set();
}

BusyCursor::~BusyCursor() {
    --Holders;
    AskForTheCursor();
}

bool BusyCursor::Shows() { return Holders > 0; }

void BusyCursor::Set() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
