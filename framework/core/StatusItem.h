#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Fenn::Internal {

// One row of the boot-status list: the name of an initializable, green once it has initialized.
class StatusItem : public engine::Behaviour {
public:
    // Set by the row template.
    engine::Ref<engine::Text> _text;

    // Names the row's object and its label.
    void SetName(const std::string& name);
    // Green when initialized, white otherwise.
    void SetStatus(bool initialized);

private:
    engine::Text* Label();
    bool reportedMissingText_ = false;
};

}  // namespace Fenn::Internal
