/*
 * Turns the saved stamp and the Repeater's tick into reports of passed seconds. Awake runs Boot at
 * once or leaves it to Startup's onLoaded. Boot reports the time away and then subscribes
 * OneSecond; both go through PassTime, which rewrites the stamp before it raises the event.
 */
#include "framework/core/RealTime.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "framework/core/Key_Repeat.h"
#include "framework/core/Repeater.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {

void RealTime::Awake() {
    if (Startup::loaded()) {
        Boot();
    } else {
        Startup::onLoaded->Add(this, &RealTime::Boot);
    }
}

void RealTime::Boot() {
    const std::string stored = Saves::String[Key_Save::last_time].Value();
    // A stamp that does not read (written under another locale, damaged) counts as no time away.
    const auto last = engine::Locale::Current().TryParseDateTime(stored);
    // The old stamp has to be read before this call, because PassTime overwrites it with the
    // present time.
    PassTime(last ? (engine::DateTime::Now() - *last).TotalSeconds() : 0.0);

    Repeater::RepeatInfo* tick = Repeater::Find(Key_Repeat::one_second);
    if (!tick) {
        engine::Debug::LogError("RealTime: the Repeater has no \"" + std::string(Key_Repeat::one_second) +
                                "\" tick; the time the game runs is not counted.");
        return;
    }
    tick->onUpdate.Add(this, &RealTime::OneSecond);
}

void RealTime::OneSecond() { PassTime(1.0); }

void RealTime::PassTime(double seconds) {
    Saves::String[Key_Save::last_time].SetValue(
        engine::Locale::Current().DateTimeToString(engine::DateTime::Now()));
    // A stamp 30 s ahead of the clock gives -30, which is reported as 0.
    onTimePassed->Invoke(static_cast<float>(std::max(0.0, seconds)));
}

}  // namespace Fenn
