#pragma once

// The one descriptor left of a file without a name, whose last close frees
// the file's pages and blocks: that can cost as much as writing them, and it
// competes with the writing of a new file on the same device. So the close
// waits until the object is destroyed, and is then done where nobody waits
// for it. A file of 8 MiB or more is held by a short-lived process of its
// own, started at once, which keeps no other descriptor, so that the end of
// this process does not wait for the close either; that process gives the
// file's clean pages back at once, for the writing of a new file to take. A
// smaller one, whose freeing costs less than starting a process, and any
// file where no process can be started, is closed on a thread of its own.
// An empty file is closed at once.
class TPendingClose {
public:
    TPendingClose() = default;
    // Takes Handle; -1 for none.
    explicit TPendingClose(int Handle);
    ~TPendingClose();  // lets the close go ahead
    TPendingClose(TPendingClose&& Other) noexcept;
    TPendingClose& operator=(TPendingClose&& Other) noexcept;

    // Whether a file is still to be closed.
    bool Holds() const { return FHandle >= 0 || FGo >= 0; }

    // Closes the file now and returns once its room is free again, for a
    // writer short of space; false where there was no file left to close.
    bool CloseNow();

private:
    void LetGo();

    int FHandle = -1;  // the file, where this process closes it
    int FGo = -1;      // while open, the holding process keeps the file
    int FClosed = -1;  // ends once the holding process has closed the file
};
