#include "content/scenes/BootScene.h"

#include <memory>
#include <string>

#include "content/ContentFolder.h"
#include "content/scenes/BootServices.h"
#include "content/scenes/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/core/Environment.h"
#include "framework/core/FPS.h"
#include "framework/core/InitializingColor_BootStatus.h"
#include "framework/core/ScreenStatus.h"
#include "framework/core/TestObjest.h"
#include "framework/core/GlobalObject.h"
#include "framework/core/Key_Repeat.h"
#include "framework/core/RealTime.h"
#include "framework/core/Repeater.h"
#include "framework/core/StatusItem.h"
#include "framework/core/StatusList.h"
#include "framework/core/Startup.h"
#include "framework/core/VersionLabel.h"
#include "framework/localization/ConstantLanguage_LangDefinerService.h"
#include "framework/localization/DefinedLanguage_BootStatus.h"
#include "framework/localization/LangDefiner.h"
#include "framework/localization/Localization.h"
#include "framework/localization/Sprites_LocalizedData.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "framework/localization/TokenData.h"
#include "framework/localization/TokenMediator.h"
#include "framework/localization/YandexGames_LangDefinerService.h"
#include "framework/persistence/Autosave.h"
#include "framework/tables/DataAssets.h"
#include "framework/tables/GoogleTables.h"
#include "framework/persistence/Prefs_SaveService.h"
#include "framework/persistence/SaveProblem_BootStatus.h"
#include "framework/persistence/SavesCheck_Info.h"
#include "framework/persistence/Saves.h"
#include "framework/persistence/StartSaveValues.h"
#include "framework/persistence/YandexGames_SaveService.h"
#include "game/menu/AudioStreamCash.h"

namespace content {
namespace {

using engine::GameObject;

// Every framework object lives for the whole process, so each root carries a GlobalObject.
GameObject* GlobalRoot(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Fenn::GlobalObject>();
    return go;
}

// A data asset as the last table load left it in content/data.
template <class Asset, class... Name>
std::shared_ptr<Asset> LoadAsset(Name... name) {
    auto asset = std::make_shared<Asset>(name...);
    Fenn::DataAssets::Load(*asset, ContentFolder() / "data");
    return asset;
}

Fenn::Saves* BuildSaves() {
    GameObject* go = GlobalRoot("Saves");
    auto* saves = go->AddComponent<Fenn::Saves>();
    saves->_startValues = LoadAsset<Fenn::StartSaveValues>();
    // The device's preference store first; the web page's cloud save reports itself unsupported here.
    saves->_services.push_back(GameObject::Create("Prefs", go->transform())->AddComponent<Fenn::Prefs_SaveService>());
    saves->_services.push_back(
        GameObject::Create("YandexGames", go->transform())->AddComponent<Fenn::YandexGames_SaveService>());
    go->AddComponent<Fenn::Autosave>()->_autosaveTimeInterval = 1.0f;
    return saves;
}

struct LanguageObjects {
    Fenn::Localization* localization;
    Fenn::LangDefiner* definer;
    Fenn::TokenMediator* mediator;
};

// The translations and the language choice: the web page's language, then the system's (or --lang),
// then English. The tables object only serves authoring; at run time its list is empty.
LanguageObjects BuildLanguage(Fenn::GoogleTables* tables) {
    GameObject* go = GlobalRoot("Localization");
    auto* localization = go->AddComponent<Fenn::Localization>();
    localization->_googleTables = tables;
    localization->_stringData = LoadAsset<Fenn::Strings_LocalizedData>("localization_strings");
    localization->_spriteData = LoadAsset<Fenn::Sprites_LocalizedData>("localization_sprites");
    localization->_tokenData = LoadAsset<Fenn::TokenData>("localization_tokens");
    localization->_supportedLanguages = {Fenn::Language::RU, Fenn::Language::EN, Fenn::Language::TR};
    localization->_defaultLanguage = Fenn::Language::EN;

    GameObject* definerObject = GlobalRoot("LangDefiner");
    auto* definer = definerObject->AddComponent<Fenn::LangDefiner>();
    auto backend = [&](auto* service) {
        definer->_services.push_back(service);
        return service;
    };
    backend(GameObject::Create("YandexGames", definerObject->transform())
                ->AddComponent<Fenn::YandexGames_LangDefinerService>());
    backend(GameObject::Create("System", definerObject->transform())
                ->AddComponent<Fenn::SystemLanguage_LangDefinerService>());
    backend(GameObject::Create("Constant", definerObject->transform())
                ->AddComponent<Fenn::ConstantLanguage_LangDefinerService>())
        ->_selectedLanguage = Fenn::Language::EN;
    definer->_onLanguageDefined.AddListener([](Fenn::Language language) { Fenn::Localization::SetLanguage(language); });

    auto* mediator = GlobalRoot("TokenMediator")->AddComponent<Fenn::TokenMediator>();
    mediator->_waitInitialization = {localization, definer};
    return {localization, definer, mediator};
}

// One row of the status list: the initializable's name, coloured by its state.
engine::GameObject* BuildStatusRow() {
    engine::RectTransform* row = ui::Rect(nullptr, "Status", {0.0f, 1.0f}, {}, {600.0f, 56.0f});
    auto* item = row->gameObject()->AddComponent<Fenn::Internal::StatusItem>();
    item->_text = ui::Label(row, "Name", "", 40, engine::Color::white());
    item->_text->alignment = engine::TextAnchor::MiddleLeft;
    return row->gameObject();
}

// Controls that only test versions show: the frame rate and two saved values.
void BuildDebugPanel(engine::Transform* canvas) {
    engine::RectTransform* panel = ui::Rect(canvas, "Debug", {1.0f, 1.0f}, {-160.0f, -60.0f}, {280.0f, 100.0f});
    panel->gameObject()->AddComponent<Fenn::TestObjest>();
    ui::Panel(panel, "panel", engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    engine::RectTransform* fps = ui::Rect(panel, "FPS", {0.25f, 0.5f}, {}, {120.0f, 80.0f});
    auto* counter = fps->gameObject()->AddComponent<Fenn::FPS>();
    counter->_text = ui::Label(fps, "FPS Label", "", 40, engine::Color::white());
    engine::RectTransform* saves = ui::Rect(panel, "Saves Check", {0.75f, 0.5f}, {}, {120.0f, 80.0f});
    auto* check = saves->gameObject()->AddComponent<Fenn::SavesCheck_Info>();
    engine::RectTransform* adsIcon = ui::Rect(saves, "Ads", {0.25f, 0.5f}, {}, {40.0f, 40.0f});
    check->_adsCheck = ui::Panel(adsIcon, nullptr, engine::Color::green());
    check->_testCountValue = ui::Label(ui::Rect(saves, "Test Count", {0.75f, 0.5f}, {}, {60.0f, 80.0f}), "Value", "",
                                       40, engine::Color::white());
}

// One line for the player when progress cannot be saved; hidden while saving works.
void BuildSaveProblemNotice(engine::Transform* canvas) {
    engine::RectTransform* notice = ui::Rect(canvas, "Save Problem", {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 60.0f});
    auto* status = notice->gameObject()->AddComponent<Fenn::Internal::SaveProblem_BootStatus>();
    status->_text = ui::Label(notice, "Save Problem Label", "", 36, engine::Color(1.0f, 0.45f, 0.35f, 1.0f));
    status->_text->gameObject()->SetActive(false);
}

// The boot screen: which initializables are still working, and the framework's version. It lives on
// with the framework; the list hides itself once the game scene is asked for.
void BuildBootScreen(Fenn::Startup* startup, Fenn::LangDefiner* definer, Fenn::Saves* saves) {
    engine::Transform* canvas = ui::ScreenCanvas("Boot Screen", 100);
    canvas->gameObject()->AddComponent<Fenn::GlobalObject>();
    canvas->gameObject()->AddComponent<Fenn::ScreenStatus>();

    engine::RectTransform* list = ui::Rect(canvas, "Status List", {0.0f, 1.0f}, {340.0f, -300.0f}, {600.0f, 500.0f});
    auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8.0f;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    engine::RectTransform* title = ui::Rect(list, "Loading", {0.0f, 1.0f}, {}, {600.0f, 70.0f});
    engine::Text* loading = ui::Translated(title, "Loading Label", "boot_loading", 48, engine::Color::white());
    loading->alignment = engine::TextAnchor::MiddleLeft;
    // The loading text turns green once the save store is ready.
    auto* savesStatus = title->gameObject()->AddComponent<Fenn::Internal::InitializingColor_BootStatus>();
    savesStatus->_initializable = saves;
    savesStatus->_onStatusColor.AddListener(loading, &engine::Text::SetColor);
    auto* status = canvas->gameObject()->AddComponent<Fenn::Internal::StatusList>();
    status->_showStatusList = true;
    status->_startup = startup;
    status->_container = list;
    status->_itemTemplate = engine::Prefab("Status Row", BuildStatusRow);

    // The language the boot chose, beside the version: both stay on in the game, small along the very
    // bottom edge, below the menu's lower panel labels.
    engine::RectTransform* language = ui::Rect(canvas, "Language", {0.0f, 0.0f}, {130.0f, 14.0f}, {240.0f, 28.0f});
    engine::Text* languageLabel = ui::Label(language, "Language Label", "", 22, engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    auto* languageStatus = language->gameObject()->AddComponent<Fenn::Internal::DefinedLanguage_BootStatus>();
    languageStatus->_onLanguageDefined.AddListener(languageLabel, &engine::Text::SetText);
    definer->_onLanguageDefined.AddListener(languageStatus, &Fenn::Internal::DefinedLanguage_BootStatus::SetLanguage);

    BuildDebugPanel(canvas);
    BuildSaveProblemNotice(canvas);

    engine::RectTransform* version = ui::Rect(canvas, "Version", {1.0f, 0.0f}, {-130.0f, 14.0f}, {240.0f, 28.0f});
    ui::Label(version, "Version Label", "", 22, engine::Color(1.0f, 1.0f, 1.0f, 0.6f))
        ->gameObject()->AddComponent<Fenn::Internal::VersionLabel>();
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
    // The streamed clip cache has no files to read on the desktop: it completes at once.
    auto* streamCash = GlobalRoot("AudioStreamCash")->AddComponent<AudioStreamCash>();
    auto* tables = GlobalRoot("GoogleTables")->AddComponent<Fenn::GoogleTables>();
    const LanguageObjects language = BuildLanguage(tables);
    const std::vector<Fenn::Initializable*> services =
        BuildServices(Fenn::Environment::testVersionAsked(environment->_testVersion));

    // The startup object goes last: its Awake starts the boot, after every initializable has woken.
    // Localization initializes before the language is defined, which then sets it.
    auto* startup = GlobalRoot("Startup")->AddComponent<Fenn::Startup>();
    startup->_initializables = {environment, repeater,          saves,           streamCash, tables,
                                language.localization, language.definer, language.mediator};
    startup->_initializables.insert(startup->_initializables.end(), services.begin(), services.end());
    BuildBootScreen(startup, language.definer, saves);
}

}  // namespace content
