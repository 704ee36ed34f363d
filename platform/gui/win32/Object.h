#pragma once

// Any object that can send an event.
class TObject {
public:
    virtual ~TObject() = default;
};
