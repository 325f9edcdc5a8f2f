#pragma once

#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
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

    // --test-version on the command line: a test version whatever the scene says.
    static inline engine::Static<bool> testVersionOption{false};
    // Takes "--test-version" out of the arguments. Never fails; error is for the programs' option chain.
    static bool TakeTestVersionOption(std::vector<std::string>& arguments, std::string& error);
    // What test will be once the environment has initialized.
    static bool testVersionAsked(bool sceneSetting) { return sceneSetting || *testVersionOption; }

    void Initialize() override;
};

}  // namespace Fenn
