/*
 * Plays the effect on each click, then reads the saved vibration flag afresh to decide on the tap.
 */
#include "game/menu/ClickSound.h"

#include "engine/device/Haptics.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"

namespace GameAssets::Scripts::UI {

void ClickSound::OnClick() {
    Sound::PlaySFX("click");
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
}

}  // namespace GameAssets::Scripts::UI
