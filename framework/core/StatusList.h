#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "framework/core/Initializable.h"
#include "framework/core/Startup.h"
#include "framework/core/StatusItem.h"

namespace Fenn::Internal {

// The boot screen's list of initializables, one row each, each turning green as it completes; it
// hides once the game scene has been asked for.
class StatusList : public engine::Behaviour {
public:
    // Set by the scene builder.
    bool _showStatusList = false;
    engine::Ref<Startup> _startup;
    // Its root carries a StatusItem.
    engine::Prefab _itemTemplate;
    engine::Ref<engine::Transform> _container;

    // Built at start: each initializable of the list (once, in list order) with its row.
    std::vector<std::pair<engine::Ref<Initializable>, engine::Ref<StatusItem>>> _initDictionary;

    // The row of an initializable, or null.
    StatusItem* RowOf(const Initializable* initializable) const;

    void Start() override;
    void Update() override;

private:
    void ShowContainer(bool show);
};

}  // namespace Fenn::Internal
