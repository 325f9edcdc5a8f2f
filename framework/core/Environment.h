#pragma once

#include "framework/core/Initializable.h"

namespace Fenn {

// Facts about the build, and the frame rate the application runs at.
class Environment : public Initializable {
public:
    enum class Platform { Android = 0, WebGL = 1, Desctop = 2, iOS = 3 };

    static constexpr int targetFrameRate = 60;
    // Our executables never run inside an editor.
    static constexpr bool editor = false;
    static constexpr Platform platform = Platform::Desctop;
    // Copied from _testVersion at Initialize: test-only scene objects show themselves by it.
    static inline bool test = false;

    // Set by the scene builder.
    bool _testVersion = false;

    void Initialize() override;
};

}  // namespace Fenn
