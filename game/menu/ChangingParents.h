#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Lends an object to another parent (the tutorial overlay) and gives it back.
class ChangingParents : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> parent;

    engine::Transform* Transform() { return transform(); }

    void Start() override { parent = engine::Ref<engine::Transform>(transform()->parent()); }

    void ChangeParents(engine::Transform* newParent, bool firstSibling) {
        transform()->SetParent(newParent, true);
        if (firstSibling) transform()->SetAsFirstSibling();
    }
    void Return() { transform()->SetParent(parent.Get(), true); }
};
