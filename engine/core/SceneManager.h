#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/ProcessState.h"

namespace engine {

class Scene;
namespace detail {
void RunPendingSceneLoad();
}

// Scenes are built by registered builder functions, addressed by build index or name.
// A load asked for during a frame happens at the end of that frame; outside a frame, at once.
// Either way the new scene's objects get Awake/OnEnable when it is built and Start in the next frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);

    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();

    // Raised after a scene has been built and its objects awoken.
    static inline Static<Event<Scene&>> sceneLoaded;

private:
    friend void detail::RunPendingSceneLoad();
    static void LoadNow(int buildIndex);
};

}  // namespace engine
