#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

// The pool of tweens and the clock that drives them. Internal: game code uses Tween, Sequence and the
// shortcut functions.
//
// Root tweens are kept in creation order and advanced once per frame in the tween step. A sequence
// drives its items itself: each item's position follows the sequence's playhead, items processed in
// timeline order when it moves forward and in reverse when it moves back.
class TweenSystem {
public:
    // A new root tween with the default settings, playing.
    static TweenKey Create(bool isSequence);
    // The live node a key names, or null.
    static TweenNode* Find(TweenKey key);
    static TweenNode& Root(TweenNode& node);

    // The frame's tween step.
    static void Step();
    // Kills every tween without callbacks; handles made before stay inert.
    static void Reset();

    // A root that lost its target or link is killed silently on the spot; true if it lives on.
    static bool CheckAlive(TweenNode& root);
    static void Kill(TweenNode& root, bool complete);
    static void Complete(TweenNode& root);
    static void Restart(TweenNode& root);
    // Kills the live root tweens that match; returns how many.
    static int KillWhere(const std::function<bool(const TweenNode&)>& match, bool complete);
    static int CountWhere(const std::function<bool(const TweenNode&)>& match);

    // Building sequences. Each refuses, with a logged error, once the sequence has started or sits
    // inside another one, and when the tween cannot join (gone, already nested, already playing).
    static void Add(TweenNode& sequence, TweenKey tween, double at, std::string_view operation);
    static void Prepend(TweenNode& sequence, TweenKey tween);
    static void AddInterval(TweenNode& sequence, double seconds);
    static void AddCallback(TweenNode& sequence, double at, TweenCallback callback,
                            std::string_view operation);

    static double FullDuration(const TweenNode& node);

    static Tween TweenHandle(TweenKey key) { return Tween(key); }
    static Sequence SequenceHandle(TweenKey key) { return Sequence(key); }
};

}  // namespace engine::detail
