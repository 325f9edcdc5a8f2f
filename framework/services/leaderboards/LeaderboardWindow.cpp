#include "framework/services/leaderboards/LeaderboardWindow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/services/leaderboards/Leaderboards.h"

namespace Fenn {

void LeaderboardWindow::OnEnable() {
    if (!_content) return;
    // Destroyed rows stay until the end of the frame; they leave the container at once.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < _content->childCount(); ++i) old.push_back(_content->GetChild(i)->gameObject());
    for (engine::GameObject* row : old) {
        row->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(row);
    }

    // A backend may answer later, when the window may be gone.
    const engine::Ref<LeaderboardWindow> self(this);
    Leaderboards::GetPlayerEntry([self](const LeaderboardEntry& entry) {
        if (self && self->_playerEntryRow) self->_playerEntryRow->SetValue(entry);
    });
    Leaderboards::GetEntries([self](const std::vector<LeaderboardEntry>& entries) {
        for (const LeaderboardEntry& entry : entries) {
            if (!self || !self->_content) return;
            engine::GameObject* row = engine::Instantiate(self->_rowTemplate, self->_content.Get());
            if (auto* view = row ? row->GetComponent<LeaderboardEntryRow>() : nullptr) view->SetValue(entry);
        }
    });
}

}  // namespace Fenn
