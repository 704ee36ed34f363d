/*
 * Links components to their owners; each one erases itself from its owner's list when destroyed,
 * which is what ends the loop in DestroyComponents.
 */
#include "Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : FOwner(Owner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner) std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) delete FComponents.back();
}
