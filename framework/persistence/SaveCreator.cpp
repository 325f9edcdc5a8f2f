/*
 * Builds one item per save key and gives it to the registry of its type; constructing the item is
 * what puts the default into the value table. The same list serves a start, where loaded values
 * win, and a reset, where Saves::reseting makes the constructor overwrite the value. At a start it
 * runs after the record is loaded, so only keys the record lacks are added.
 */
#include "framework/persistence/SaveCreator.h"

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Locale.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {
namespace {

template <class I, class T>
void Define(Saves::Registry<I>& registry, std::string_view key, T startValue) {
    auto item = std::make_unique<I>(std::string(key), std::move(startValue));
    // During a reset the item has written its default and is dropped: the registered one stays.
    if (!Saves::reseting) registry.Register(std::move(item));
}

void DefineInt(std::string_view key, std::int32_t startValue) { Define(Saves::Int, key, startValue); }
void DefineBool(std::string_view key, bool startValue) { Define(Saves::Bool, key, startValue); }
void DefineString(std::string_view key, std::string startValue) {
    Define(Saves::String, key, std::move(startValue));
}

// The local date and time now, as the current locale writes it.
std::string Now() { return engine::Locale::Current().DateTimeToString(engine::DateTime::Now()); }

}  // namespace

void SaveCreator::Create(const StartSaveValues* /*startValues*/) {
    DefineInt(Key_Save::test_count, 0);
    DefineBool(Key_Save::ads_enabled, true);
    // Now() is evaluated at each start, but its text enters the table only when the key is absent,
    // so a loaded time stays. A reset writes the current time to both keys.
    DefineString(Key_Save::last_time, Now());
    DefineString(Key_Save::first_time, Now());
    DefineInt(Key_Save::money, 0);
    DefineInt(Key_Save::level, 0);
    DefineString(Key_Save::unlocked, "1a2a3a4a6");
    DefineInt(Key_Save::levelAmmo, 0);
    DefineInt(Key_Save::levelDamage, 0);
    DefineInt(Key_Save::levelReload, 0);
    DefineInt(Key_Save::levelGun, 1);
    DefineBool(Key_Save::music, true);
    DefineBool(Key_Save::sound, true);
    DefineBool(Key_Save::vibration, true);
    DefineBool(Key_Save::tutorial, true);
    DefineBool(Key_Save::tutorialTrap, true);
    DefineBool(Key_Save::tutorialGun, true);
    DefineBool(Key_Save::showedReview, false);
    for (int i = 0; i < 10; ++i) DefineInt(std::string(Key_Save::roof) + std::to_string(i), 0);
}

}  // namespace Fenn
