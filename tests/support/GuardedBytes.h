/*
 * Maps one inaccessible page followed by writable ones, copies the given bytes to the start of the
 * writable part, and lends them out as a view until the destructor releases the whole mapping.
 */
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

// A copy of some bytes at the very start of a page whose page before may not
// be read: a reader that reads a byte before the first faults.
class GuardedBytes {
public:
    explicit GuardedBytes(std::string_view Bytes) : FLength(Bytes.size()) {
        const std::size_t Page = PageSize();
        // The guard page plus the bytes rounded up to whole pages: with 4096-byte pages, 5000
        // bytes take 4096 + 8192 = 12288, and no bytes take the guard page alone.
        FMapped = Page + (Bytes.size() + Page - 1) / Page * Page;
#ifdef _WIN32
        FBase = static_cast<char*>(::VirtualAlloc(nullptr, FMapped, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        // VirtualProtect fails without a place to store the old protection, though nothing reads
        // it here.
        DWORD Before = 0;
        if (FBase == nullptr || !::VirtualProtect(FBase, Page, PAGE_NOACCESS, &Before)) {
            throw std::runtime_error("no guarded pages");
        }
#else
        void* Base = ::mmap(nullptr, FMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Base == MAP_FAILED || ::mprotect(Base, Page, PROT_NONE) != 0) throw std::runtime_error("no guarded pages");
        FBase = static_cast<char*>(Base);
#endif
        std::memcpy(FBase + Page, Bytes.data(), Bytes.size());
    }
    // A copy would release the same pages a second time.
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    ~GuardedBytes() {
#ifdef _WIN32
        ::VirtualFree(FBase, 0, MEM_RELEASE);
#else
        ::munmap(FBase, FMapped);
#endif
    }

    // Valid only while this object lives.
    std::string_view View() const { return {FBase + PageSize(), FLength}; }

private:
    static std::size_t PageSize() {
#ifdef _WIN32
        SYSTEM_INFO Info;
        ::GetSystemInfo(&Info);
        return Info.dwPageSize;
#else
        return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
#endif
    }

    char* FBase = nullptr;
    std::size_t FMapped = 0;
    std::size_t FLength;
};
