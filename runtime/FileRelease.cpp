#include "FileRelease.h"

#include <utility>

// What holds the file, moved; how it is let go is the system's.
FileRelease::~FileRelease() { LetGo(); }

FileRelease::FileRelease(FileRelease&& Other) noexcept
    : FHandle(std::exchange(Other.FHandle, -1)),
      FGo(std::exchange(Other.FGo, -1)),
      FClosed(std::exchange(Other.FClosed, -1)) {}

FileRelease& FileRelease::operator=(FileRelease&& Other) noexcept {
    if (this != &Other) {
        LetGo();
        FHandle = std::exchange(Other.FHandle, -1);
        FGo = std::exchange(Other.FGo, -1);
        FClosed = std::exchange(Other.FClosed, -1);
    }
    return *this;
}
