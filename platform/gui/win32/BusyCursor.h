#pragma once

// The busy cursor over every window of the application for the object's
// life, so it shows for the whole of a click's handler, however it waits.
// The windows ask Shows() when the system asks them for their cursor.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Whether a busy cursor shows.
    static bool Shows();
    // Makes the cursor the busy one.
    static void Set();
};
