/*
 * Writes a row's name and colour to its label, which both setters reach through Label so that a
 * missing one is tolerated.
 */
#include "framework/core/StatusItem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Fenn::Internal {

engine::Text* StatusItem::Label() {
    // StatusList calls SetStatus every frame, so the flag keeps a missing label to one error.
    if (!_text && !reportedMissingText_) {
        reportedMissingText_ = true;
        engine::Debug::LogError("StatusItem on '" + gameObject()->name + "' has no label.");
    }
    return _text.Get();
}

void StatusItem::SetName(const std::string& name) {
    gameObject()->name = name;
    if (engine::Text* label = Label()) label->SetText(name);
}

void StatusItem::SetStatus(bool initialized) {
    if (engine::Text* label = Label())
        label->SetColor(initialized ? engine::Color::green() : engine::Color::white());
}

}  // namespace Fenn::Internal
