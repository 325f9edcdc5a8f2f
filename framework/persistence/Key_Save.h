#pragma once

#include <string_view>

namespace Fenn {

// The keys of the save store. Types and defaults are given once, in SaveCreator.
struct Key_Save {
    static constexpr std::string_view test_count = "test";
    static constexpr std::string_view ads_enabled = "ads";
    static constexpr std::string_view last_time = "lt";
    static constexpr std::string_view first_time = "ft";
    static constexpr std::string_view money = "money";
    static constexpr std::string_view level = "level";
    static constexpr std::string_view unlocked = "unlocked";
    static constexpr std::string_view levelAmmo = "levelAmmo";
    static constexpr std::string_view levelDamage = "levelDamage";
    static constexpr std::string_view levelReload = "levelReload";
    static constexpr std::string_view levelGun = "levelGun";
    static constexpr std::string_view music = "music";
    static constexpr std::string_view sound = "sound";
    static constexpr std::string_view vibration = "vibration";
    static constexpr std::string_view tutorial = "tutorial";
    static constexpr std::string_view tutorialTrap = "tutorialTrap";
    static constexpr std::string_view tutorialGun = "tutorialGun";
    static constexpr std::string_view showedReview = "showedReview";
    // The prefix of the ten roof upgrade keys, roof_0 to roof_9.
    static constexpr std::string_view roof = "roof_";
};

}  // namespace Fenn
