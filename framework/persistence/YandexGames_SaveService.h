#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "framework/persistence/SaveService.h"

namespace Fenn {

// Keeps the save record in the player's cloud save of the web platform, through the page bridge
// YG_Saves. Initialized only once the page has reported the player ready and delivered the record.
class YandexGames_SaveService : public SaveService {
public:
    // Only on the web platform.
    bool supported() const override;
    void Initialize() override;
    std::string GetData() override { return _savesData; }
    void Commit(const std::string& data, OnCommited onCommited) override;

private:
    engine::Routine WaitForPlayer();
    void OnSavesReceived(const std::string& savesData);

    std::string _savesData;
};

}  // namespace Fenn
