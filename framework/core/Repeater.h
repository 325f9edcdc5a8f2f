#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/Initializable.h"

namespace Fenn {

// Named periodic ticks on real (unscaled) time. Each tick fires on the first frame after start, then
// once per period; a frame longer than the period still gives one tick and the surplus is dropped.
class Repeater : public Initializable {
public:
    class RepeatInfo {
    public:
        RepeatInfo() = default;
        RepeatInfo(std::string key, float timeInterval) : _key(std::move(key)), _timeInterval(timeInterval) {}

        const std::string& key() const { return _key; }
        // Takes time off the wait; ticks once when the wait runs out.
        void SpendTime(float time);

        // Set by the scene builder.
        std::string _key;
        float _timeInterval = 1.0f;
        float _timeLeft = 0.0f;

        engine::Event<> onUpdate;
    };

    // Set by the scene builder; not resized after Initialize (handlers points into it).
    std::vector<RepeatInfo> _handlers;

    // Filled by Initialize: the ticks by key. Entries leave with their Repeater.
    static inline std::map<std::string, RepeatInfo*, std::less<>> handlers;
    // The tick of that key, or null.
    static RepeatInfo* Find(std::string_view key);

    void Initialize() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Fenn
