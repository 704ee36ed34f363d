#pragma once

// Base of the library's persistent data classes; it offers nothing but a
// virtual destructor, so that owners can delete through the base.
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;
};
