#pragma once

namespace engine {

class Behaviour;
class RectTransform;

// Runs layouts: every frame's layout pass (after LateUpdate) arranges everything under the enabled
// layout groups and size fitters, outermost layouts first; ForceRebuildLayoutImmediate does one
// subtree at once, for code that needs the result before the pass.
//
// Per subtree: sizes are gathered children first and set parents first, all widths before all heights
// (so a label's height can follow the width it was given).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // The next layout pass handles it anyway; kept for code that asks.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // The frame's layout pass.
    static void RunLayoutPass();

    // Layout controllers (groups and fitters) register while enabled.
    static void Register(Behaviour* controller);
    static void Unregister(Behaviour* controller);
};

}  // namespace engine
