#include "platform/sdl/ScriptedPointer.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// A click or a drag, as the pointer lives it.
struct Action {
    long long frame = 0;
    Vector2 from;
    Vector2 to;
    long long steps = 0;  // 0: a click
    bool hold = false;
    std::string name() const { return steps == 0 ? "--click" : hold ? "--hold" : "--drag"; }
};

std::vector<Action> Actions(const LaunchOptions& options) {
    std::vector<Action> actions;
    for (const LaunchOptions::Click& click : options.clicks) actions.push_back({click.frame, click.point, click.point});
    for (const LaunchOptions::Drag& drag : options.drags)
        actions.push_back({drag.frame, drag.from, drag.to, drag.steps, drag.hold});
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.frame < b.frame; });
    return actions;
}

// Where the pointer is held after an action, and until when it is busy with it.
struct Held {
    Vector2 point;
    long long lastStep = 0;  // the action's last step: its release, or a hold's arrival
    bool hold = false;
};

// Whether next carries a held press on instead of pressing anew.
bool Continues(const std::optional<Held>& held, const Action& next) {
    return held && held->hold && next.steps > 0 && next.from == held->point;
}

// The first frame on which next may press: after the earlier action's release, or for a hold, a frame
// after it arrived (continuing) or two (letting go of it first).
long long EarliestPress(const Held& held, bool continues) {
    if (!held.hold) return held.lastStep + 1;
    return held.lastStep + (continues ? 1 : 2);
}

Held Play(const Action& action, bool continues, std::vector<ScriptedPointer::Step>* steps) {
    using Kind = ScriptedPointer::Step::Kind;
    if (steps && !continues) {
        steps->push_back({action.frame, Kind::Move, action.from});
        steps->push_back({action.frame, Kind::Down, action.from});
    }
    for (long long k = 1; steps && k <= action.steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(action.steps);
        steps->push_back({action.frame + k, Kind::Move, action.from + (action.to - action.from) * t});
    }
    const long long arrival = action.frame + action.steps;
    if (action.hold) return {action.to, arrival, true};
    if (steps) steps->push_back({arrival + 1, Kind::Up, action.to});
    return {action.to, arrival + 1, false};
}

}  // namespace

bool ScriptedPointer::Check(const LaunchOptions& options, std::string& error) {
    std::optional<Held> held;
    Action previous;
    for (const Action& action : Actions(options)) {
        const bool continues = Continues(held, action);
        if (held && action.frame < EarliestPress(*held, continues)) {
            error = action.name() + " at frame " + std::to_string(action.frame) + " comes while the " +
                    previous.name() + " of frame " + std::to_string(previous.frame) +
                    " still has the pointer; it may press from frame " +
                    std::to_string(EarliestPress(*held, continues));
            return false;
        }
        held = Play(action, continues, nullptr);
        previous = action;
    }
    return true;
}

ScriptedPointer::ScriptedPointer(const LaunchOptions& options) {
    std::optional<Held> held;
    for (const Action& action : Actions(options)) {
        const bool continues = Continues(held, action);
        if (held && held->hold && !continues) steps_.push_back({action.frame - 1, Step::Kind::Up, held->point});
        held = Play(action, continues, &steps_);
    }
    // Unchecked options (Check refused them) could interleave; the steps still come in frame order.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
}

std::span<const ScriptedPointer::Step> ScriptedPointer::At(long long frame) {
    while (next_ < steps_.size() && steps_[next_].frame < frame) ++next_;
    size_t end = next_;
    while (end < steps_.size() && steps_[end].frame == frame) ++end;
    const std::span<const Step> now(steps_.data() + next_, end - next_);
    next_ = end;
    return now;
}

}  // namespace engine
