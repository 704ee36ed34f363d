#pragma once
// Who a file is on Windows: the serial number of its volume and its index there.
struct FileIdentityOf {
    unsigned long long Volume = 0;
    unsigned long long Index = 0;
    bool operator==(const FileIdentityOf&) const = default;
};
// The identity of the file the Win32 handle Native holds open.
bool IdentityOfHandle(void* Native, FileIdentityOf& Identity);
