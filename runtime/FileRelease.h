#pragma once

// What releases a file let go, closing its last descriptor.
enum class ReleaseBy {
    // A thread of this process, for a process that lives on after it lets
    // the file go, as a window does: starting a process would copy the page
    // tables of all its memory, and make each page it writes after a copy.
    Thread,
    // A process of its own, started when the file is taken, for
    // a process that ends right after it lets the file go, whose end would
    // otherwise wait for the close.
    Process,
};

// The one descriptor left of a file without a name, whose last close frees
// the file's pages and blocks: that can cost as much as writing them, and it
// competes with the writing of a new file on the same device. So the release
// waits until the object is destroyed, and is then done where nobody waits
// for it, by the releaser asked for. The process that holds a file keeps no
// other descriptor, and gives the file's clean pages back at once, for the
// writing of a new file to take. A file below 8 MiB, whose freeing costs less
// than starting a process, and any file where no process can be started, is
// closed on a thread. An empty file is closed at once.
class FileRelease {
public:
    FileRelease() = default;
    // Takes Handle, to be released by Releaser; -1 for none.
    FileRelease(int Handle, ReleaseBy Releaser);
    ~FileRelease();  // lets the release go ahead
    FileRelease(FileRelease&& Other) noexcept;
    FileRelease& operator=(FileRelease&& Other) noexcept;

    // Whether a file is still to be released.
    bool Holds() const { return FHandle >= 0 || FGo >= 0; }

    // Releases the file now and returns once its room is free again, for a
    // writer short of space; false where there was no file left to release.
    bool ReleaseNow();

private:
    void LetGo();

    int FHandle = -1;  // the file, where this process closes it
    int FGo = -1;      // while open, the holding process keeps the file
    int FClosed = -1;  // ends once the holding process has closed the file
};
