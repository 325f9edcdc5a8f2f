/*
 * Feeds one label from two sources: a single check of the backend in the first Update that finds
 * the store initialized, and the result of each commit while this component is enabled. The latest
 * answer decides whether the label is visible.
 */
#include "framework/persistence/SaveProblem_BootStatus.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/persistence/Saves.h"

namespace Fenn::Internal {

void SaveProblem_BootStatus::OnEnable() { Saves::onCommited->Add(this, &SaveProblem_BootStatus::OnCommited); }

void SaveProblem_BootStatus::OnDisable() {
    Saves::onCommited->Remove(this, &SaveProblem_BootStatus::OnCommited);
}

// The store starts during the boot; until then there is nothing to tell.
void SaveProblem_BootStatus::Update() {
    if (checked_ || !Saves::Initialized()) return;
    checked_ = true;
    Show(!Saves::service()->canCommit());
}

void SaveProblem_BootStatus::OnCommited(bool success) { Show(!success); }

void SaveProblem_BootStatus::Show(bool shown) {
    engine::Text* text = _text.Get();
    // Without a label the answer is dropped, and the check still counts as done.
    if (!text) return;
    if (shown) text->SetText(std::string(notice));
    text->gameObject()->SetActive(shown);
}

}  // namespace Fenn::Internal
