#pragma once

namespace Fenn {

// Where the game would put its tokens' values once everything they come from is ready. This game has
// no tokens.
class TokenHandler {
public:
    static void LoadTokens() {}
};

}  // namespace Fenn
