#pragma once

#include "Object.h"

#include <functional>
#include <vector>

// An event handler; Sender is the object whose event it handles.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object with an owner that destroys it. A component destroys the
// components it owns, the latest first, before its own members go; one that is
// destroyed earlier leaves its owner's list by itself.
class TComponent {
public:
    explicit TComponent(TComponent* Owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }

protected:
    // Destroys every owned component now; for owners whose members must
    // outlive the components, such as the application object.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};
