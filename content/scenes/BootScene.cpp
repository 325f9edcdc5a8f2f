#include "content/scenes/BootScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/core/Environment.h"
#include "framework/core/GlobalObject.h"
#include "framework/core/Key_Repeat.h"
#include "framework/core/RealTime.h"
#include "framework/core/Repeater.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Autosave.h"
#include "framework/persistence/Prefs_SaveService.h"
#include "framework/persistence/Saves.h"
#include "framework/persistence/StartSaveValues.h"
#include "framework/persistence/YandexGames_SaveService.h"

namespace content {
namespace {

using engine::GameObject;

// Every framework object lives for the whole process, so each root carries a GlobalObject.
GameObject* GlobalRoot(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Fenn::GlobalObject>();
    return go;
}

Fenn::Saves* BuildSaves() {
    GameObject* go = GlobalRoot("Saves");
    auto* saves = go->AddComponent<Fenn::Saves>();
    saves->_startValues = std::make_shared<Fenn::StartSaveValues>();
    // The device's preference store first; the web page's cloud save reports itself unsupported here.
    saves->_services.push_back(GameObject::Create("Prefs", go->transform())->AddComponent<Fenn::Prefs_SaveService>());
    saves->_services.push_back(
        GameObject::Create("YandexGames", go->transform())->AddComponent<Fenn::YandexGames_SaveService>());
    go->AddComponent<Fenn::Autosave>()->_autosaveTimeInterval = 1.0f;
    return saves;
}

}  // namespace

void BuildBootScene() {
    auto* environment = GlobalRoot("Environment")->AddComponent<Fenn::Environment>();
    environment->_testVersion = false;

    GameObject* time = GlobalRoot("Time");
    auto* repeater = time->AddComponent<Fenn::Repeater>();
    repeater->_handlers.emplace_back(std::string(Fenn::Key_Repeat::one_second), 1.0f);
    time->AddComponent<Fenn::RealTime>();

    Fenn::Saves* saves = BuildSaves();

    // The startup object goes last: its Awake starts the boot, after every initializable has woken.
    auto* startup = GlobalRoot("Startup")->AddComponent<Fenn::Startup>();
    startup->_initializables = {environment, repeater, saves};
}

}  // namespace content
