#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BossWaveBanner;
class FightButton;
class MenuFightButton;

namespace content::game {

// The main menu's canvas: the top bar with the banked money, the pages (the game page with its FIGHT
// button) and the lower panel.
struct MainMenuScreen {
    engine::GameObject* canvas = nullptr;
    MenuFightButton* fight = nullptr;
    engine::RectTransform* topBar = nullptr;
};
MainMenuScreen BuildMainMenuScreen();

// The battle's canvas: the day, the base's health, the battle money, the ammunition counter with its
// ring, the between-days Fight button and the boss banner.
struct BattleScreen {
    engine::GameObject* canvas = nullptr;
    engine::Text* day = nullptr;
    engine::Text* health = nullptr;
    engine::RectTransform* healthRect = nullptr;
    engine::Text* ammo = nullptr;
    engine::Image* ammoRing = nullptr;
    FightButton* fight = nullptr;
    engine::Button* fightButton = nullptr;
    BossWaveBanner* banner = nullptr;
};
BattleScreen BuildBattleScreen();

}  // namespace content::game
