#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/traps/BuyTrapButton.h"

class TrapDataDatabase;
struct TrapData;

// One trap type's card on the menu's traps page: picture, footprint, name, element and power, with
// the buy button while the type is locked.
class BuyTrapContainer : public engine::Behaviour {
public:
    // Set by the card template.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> trapImage;
    engine::Ref<engine::Image> compositionImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Image> elementImage;
    engine::Ref<BuyTrapButton> buyTrapButton;
    // Backgrounds without a grade star: the mine's first, the single-grade big bomb's second.
    std::vector<std::shared_ptr<engine::Sprite>> cardNoStarSprites;
    // Shown over the card while its type is locked.
    engine::Ref<engine::GameObject> lockMark;

    int TrapIndex() const { return index_; }

    void Initialize(const TrapData& trapData, std::shared_ptr<TrapDataDatabase> trapDataDatabase);
    BuyTrapButton* GetButton() const { return buyTrapButton.Get(); }
    // The lock follows the button: gone once the type is bought.
    void Update() override;

private:
    int index_ = 0;
};
