#pragma once

// The UI thread's messages answered while it waits. A WM_QUIT met meanwhile
// ends the waiting and is posted again, for the application's message loop.
class EventsMeanwhile {
public:
    EventsMeanwhile();
    ~EventsMeanwhile();
    EventsMeanwhile(const EventsMeanwhile&) = delete;
    EventsMeanwhile& operator=(const EventsMeanwhile&) = delete;

    // Answers messages until Wake is called or the application quits.
    void Answer();
    // Ends Answer; from any thread.
    void Wake();

private:
    void* FWoken;
};
