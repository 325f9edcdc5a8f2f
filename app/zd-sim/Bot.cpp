#include "app/zd-sim/Bot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "app/zd-sim/FrameCap.h"
#include "app/zd-sim/ScreenState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/EndWindow.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/battle/RunReport.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/menu/PopUpWindow.h"
#include "game/menu/SettingsWindow.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVRatePopup.h"

namespace sim {

namespace {


// Frames between two taps at zombies: a little slower than the gun's cooldown, as a quick thumb.
constexpr int kTapGap = 8;
// Frames after a tap in the menu: the page switch and the price labels settle.
constexpr int kMenuGap = 20;
// Taps of one visit of the menu at most: an ad that never pays cannot keep the player shopping.
constexpr int kMenuTaps = 80;
// Ten minutes of game time with no new day, run, kill or screen: something holds the player (a window
// it does not know), and the run stops with a message instead of playing on for hours.
constexpr int kStuckFrames = 10 * 60 * 60;

// Found once and then held: searching the whole scene by name every step was most of the bot's time.
template <class T>
T* Held(engine::Ref<T>& held, const char* name) {
    if (T* found = held.Get()) return found;
    engine::GameObject* go = engine::GameObject::Find(name);
    T* found = go ? go->GetComponent<T>() : nullptr;
    held = engine::Ref<T>(found);
    return found;
}

LevelController* Level() {
    static engine::Ref<LevelController> held;
    return Held(held, "Controllers");
}

EnemySpawner* Spawner() {
    static engine::Ref<EnemySpawner> held;
    return Held(held, "EnemySpawner");
}

// Where the camera shows the body of a zombie standing at a point, in screen pixels (origin
// bottom-left); z is the distance.
engine::Vector3 ScreenPointOf(const engine::Camera& camera, const engine::Vector3& feet) {
    return camera.WorldToScreenPoint(feet + engine::Vector3(0.0f, 1.0f, -0.2f));
}

engine::Vector3 ScreenPointOf(const Enemy* enemy) {
    return ScreenPointOf(*engine::Camera::main(), enemy->transform()->position());
}

bool OnScreen(const engine::Vector3& p) {
    return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

int Banked() {
    const auto* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return money ? money->Value() : 0;
}

// The gun's grade and damage level in one number: it changes when the damage is upgraded.
int GunMark() {
    const GunUpgradeSystem* gun = GunUpgradeSystem::Instance->Get();
    return gun ? gun->GetCurrentGrade() * 100 + gun->GetLevelByID(GunUpgradeSystem::damageId) : 0;
}

EndWindow* OpenEndWindow() {
    const HealthController* health = HealthController::Instance->Get();
    EndWindow* end = health ? health->endWindow.Get() : nullptr;
    return end && end->IsOpen() ? end : nullptr;
}

// The publisher SDK's ad on screen, and how long it must run before closing it earns its reward.
HV::HVAdPanel* OpenAd(float& seconds) {
    const HV::HVManager* sdk = HV::HVManager::instance.Get();
    HV::HVAdsManager* ads = sdk ? sdk->adsManager.Get() : nullptr;
    if (!ads) return nullptr;
    if (ads->rewardedPanel && ads->rewardedPanel->panel && ads->rewardedPanel->panel->activeSelf()) {
        seconds = ads->_rewardedSeconds;
        return ads->rewardedPanel.Get();
    }
    if (ads->interstitialPanel && ads->interstitialPanel->panel && ads->interstitialPanel->panel->activeSelf()) {
        seconds = ads->_interstitialSeconds;
        return ads->interstitialPanel.Get();
    }
    return nullptr;
}

nlohmann::ordered_json Bought(const Bot::Run& run) {
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    for (const MenuSpender::Purchase& purchase : run.bought) bought.push_back({{"what", purchase.what}, {"price", purchase.price}});
    return bought;
}

int Spent(const Bot::Run& run) {
    int spent = 0;
    for (const MenuSpender::Purchase& purchase : run.bought) spent += purchase.price;
    return spent;
}

bool MenuShown() {
    const LevelController* level = Level();
    return level && level->mainMenuCanvas && level->mainMenuCanvas->activeInHierarchy();
}

bool TakeNumber(std::vector<std::string>& arguments, size_t i, int& into, std::string& error) {
    if (i + 1 >= arguments.size()) {
        error = arguments[i] + " needs a value";
        return false;
    }
    const std::string& text = arguments[i + 1];
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), into);
    if (failure != std::errc() || end != text.data() + text.size() || into < 1) {
        error = arguments[i] + " takes a whole number above 0, not '" + text + "'";
        return false;
    }
    return true;
}

}  // namespace

Bot::Settings& Bot::settings() {
    static Settings settings;
    return settings;
}

const char* Bot::Usage() {
    return "  --bot          play through the pointer: menu Fight, Fight between days, taps at zombies\n"
           "  --days N       with --bot: stop after N completed days or the fall of the base (default 3)\n"
           "  --runs N       with --bot: play N runs one after another on the same profile (default 1)\n"
           "  --careers N    with --bot: N fresh players of --runs runs each, seeds counting up; between\n"
           "                 runs the player spends its bank on gun and roof upgrades in the menu\n"
           "  --report FILE  with --bot: write the run's figures as JSON to FILE\n";
}

bool Bot::TakeBotOptions(std::vector<std::string>& arguments, std::string& error) {
    Settings& wanted = settings();
    for (size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i];
        if (argument == "--bot") {
            wanted.enabled = true;
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (argument == "--days" || argument == "--runs" || argument == "--careers") {
            int& into = argument == "--days" ? wanted.days : argument == "--runs" ? wanted.runs : wanted.careers;
            if (!TakeNumber(arguments, i, into, error)) return false;
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (argument == "--report") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = "--report needs a file";
                return false;
            }
            wanted.report = arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else {
            ++i;
        }
    }
    return true;
}

Bot::Bot(engine::HeadlessDriver& driver) : driver_(driver) {}

Bot::~Bot() = default;

int Bot::Play(int days, int maxFrames) {
    days_ = days;
    frames_ = 0;
    while (frames_ < maxFrames && Step()) {
    }
    return frames_;
}

void Bot::TapScreen(float x, float y) {
    driver_.TapAt({x, y});
    frames_ += 2;
}

// Taps the centre of a visible, clickable button, as a player would.
bool Bot::TapButton(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return false;
    const auto* button = go->GetComponent<engine::Button>();
    const auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    if (!button || !rect || !button->IsInteractable()) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    TapScreen((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

// Taps the centre of a button that is on screen and clickable.
bool Bot::TapButton(const engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button->transform());
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    TapScreen((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

// Offers that pop up over the game (the no-ads offer after some ads, the rating request at a run's
// reset) are turned down, as a player who came to play would; true while one is open.
bool Bot::DeclineOffers() {
    if (const HV::HVRatePopup* rate = HV::HVRatePopup::instance.Get(); rate && rate->panel && rate->panel->activeSelf()) {
        if (!TapButton(rate->closeButton.Get())) Wait();
        return true;
    }
    // The offer waits inactive under the windows, out of reach of a search of the active objects.
    static engine::Ref<GameAssets::Scripts::UI::PopUpWindow> offerWindow;
    if (!offerWindow) {
        engine::GameObject* windows = engine::GameObject::Find("Windows");
        engine::Transform* found = windows ? windows->transform()->Find("No Ads Offer") : nullptr;
        if (found) offerWindow = engine::Ref(found->gameObject()->GetComponent<GameAssets::Scripts::UI::PopUpWindow>());
    }
    const auto* window = offerWindow.Get();
    if (!window || !window->IsOpen()) return false;
    engine::GameObject* offer = window->gameObject();
    engine::Transform* close = offer->transform()->Find("Window/Close Button");
    // Its buttons wake once the window has popped in.
    if (!close || !TapButton(close->gameObject()->GetComponent<engine::Button>())) Wait();
    return true;
}

// The window that announces the gun's next grade, opened by the upgrade that completed a grade, is
// read and closed with its Ok, as a player would; true while it is open.
bool Bot::CloseNotices() {
    const GunUpgradeSystem* gun = GunUpgradeSystem::Instance->Get();
    const auto* window = gun ? gun->popUpWindow.Get() : nullptr;
    if (!window || !window->IsOpen()) return false;
    engine::Transform* ok = window->transform()->Find("Window/Ok Button");
    // Its button wakes once the window has popped in.
    if (!ok || !TapButton(ok->gameObject()->GetComponent<engine::Button>())) Wait();
    return true;
}

// The living zombie that is closest to hurting the base: on the wall the highest, else the nearest to it.
Enemy* Bot::Target() const {
    EnemySpawner* spawner = Spawner();
    if (!spawner) return nullptr;
    const engine::Camera* camera = engine::Camera::main();
    Enemy* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& ref : spawner->zombies) {
        Enemy* enemy = ref.Get();
        if (!enemy || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 at = enemy->transform()->position();
        if (!OnScreen(ScreenPointOf(*camera, at))) continue;
        const float score = enemy->IsOnWall() ? 100.0f + at.y : at.z;
        if (!best || score > bestScore) {
            best = enemy;
            bestScore = score;
        }
    }
    return best;
}

// Follows the game's own counters: kills, shots and hits, money earned, base health lost.
void Bot::Observe() {
    if (runs_.empty() || runs_.back().over) return;
    Run& run = runs_.back();
    if (const LevelController* level = Level()) run.days = level->Level();
    if (const EnemySpawner* spawner = Spawner()) run.kills = spawner->TotalKills;
    // The gun's figures are the game's run report, as the end window shows them.
    run.shots = RunReport::shots();
    run.hits = RunReport::hits();
    run.loot = RunReport::loot();
    if (const MoneyController* money = MoneyController::Instance->Get()) {
        if (lastMoney_ >= 0 && money->money > lastMoney_) run.money += money->money - lastMoney_;
        lastMoney_ = money->money;
    }
    if (const HealthController* health = HealthController::Instance->Get()) {
        if (lastHealth_ >= 0 && health->health < lastHealth_) run.damageTaken += lastHealth_ - health->health;
        lastHealth_ = health->health;
    }
    run.traps.Capture();
    if (HealthController::RunOver()) run.over = true;
}

void Bot::Wait() {
    driver_.Frame();
    ++frames_;
}

// Lets an ad run to its end, then closes it with its button.
bool Bot::WaitOutAd() {
    float seconds = 0.0f;
    HV::HVAdPanel* ad = OpenAd(seconds);
    const double now = engine::Time::unscaledTimeAsDouble();
    if (adSince_ < 0.0) adSince_ = now;
    if (now - adSince_ >= seconds + 0.25 && ad->closeButton) {
        const auto* rect = dynamic_cast<engine::RectTransform*>(ad->closeButton->transform());
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        TapScreen((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        adSince_ = -1.0;
        return true;
    }
    Wait();
    return true;
}

// The end window: the x2 once when it is offered, then Continue.
bool Bot::EndTheRun() {
    if (!triedDouble_ && TapButton("Double Button")) {
        triedDouble_ = true;
        return true;
    }
    if (TapButton("Continue Button")) return true;
    Wait();  // its buttons wait for the window's appear
    return true;
}

// A run that reached its days goes home through the settings, banking nothing.
bool Bot::LeaveTheRun() {
    engine::GameObject* settings = engine::GameObject::Find("Settings Window");
    // Its buttons stay where a thumb finds them only once the window has popped in.
    const bool settled = settings && !engine::Tween::IsTweening(settings->GetComponent<SettingsWindow>());
    if (settled && TapButton("Home Button")) {
        runs_.back().over = true;
        return true;
    }
    if (settings || !TapButton("Settings Button")) Wait();
    return true;
}

bool Bot::Step() {
    Observe();
    if (Stuck()) return false;
    float adSeconds = 0.0f;
    if (OpenAd(adSeconds)) return WaitOutAd();
    adSince_ = -1.0;
    if (DeclineOffers() || CloseNotices()) return true;
    if (OpenEndWindow()) return EndTheRun();
    const bool lastRun = static_cast<int>(runs_.size()) >= settings().runs;
    if (!runs_.empty() && !runs_.back().over && runs_.back().days >= days_) {
        // The last run stops where it stands, as a single run always did.
        if (lastRun) return false;
        return LeaveTheRun();
    }
    if (MenuShown()) {
        if (!runs_.empty() && !runs_.back().closed) {
            runs_.back().closed = true;
            runs_.back().bankedAfter = Banked();
        }
        if (!runs_.empty() && lastRun) return false;
        // The menu's lessons come first when they show; the first Fight goes through its spotlight.
        if (TutorialPlayer::Starting()) {
            Wait();
            return true;
        }
        const int bank = Banked();
        const int gunMark = GunMark();
        if (!runs_.empty() && tutorial_.Step([this](float x, float y) { TapScreen(x, y); }, frames_)) {
            // The gun's lesson upgrades the damage: paid from the bank, or free when the bank is short.
            if (GunMark() != gunMark) runs_.back().bought.push_back({"gun 0", bank - Banked()});
            return true;
        }
        // Shopping between runs, a bounded number of taps per visit.
        if (!runs_.empty() && menuTaps_ < kMenuTaps) {
            ++menuTaps_;
            const auto drag = [this](float x0, float y0, float x1, float y1) {
                driver_.Drag({x0, y0}, {x1, y1});
                frames_ += 10;
            };
            if (spender_.Step([this](float x, float y) { TapScreen(x, y); }, drag, runs_.back().bought)) {
                driver_.Frames(kMenuGap);
                frames_ += kMenuGap;
                return true;
            }
        }
        if (TapButton("Menu Fight Button")) {
            PrintRuns();  // the run before, its shopping done: a long career shows how far it is
            spender_.Reset();
            menuTaps_ = 0;
            runs_.emplace_back();
            runs_.back().bankedBefore = Banked();
            lastMoney_ = -1;
            lastHealth_ = -1;
            triedDouble_ = false;
            return true;
        }
    } else if (!runs_.empty() && !runs_.back().over) {
        const LevelController* level = Level();
        // The first run's guide says what to do while it shows.
        if (tutorial_.Step([this](float x, float y) { TapScreen(x, y); }, frames_)) return true;
        // Between days the shop and the hand come before the next Fight.
        if (level && !level->IsDayRunning() && traps_.Step([this](float x, float y) { TapScreen(x, y); }, frames_))
            return true;
        if (level && !level->IsDayRunning() && TapButton("Fight Button")) return true;
        if (level && level->IsDayRunning()) {
            if (Enemy* target = Target()) {
                const engine::Vector3 p = ScreenPointOf(target);
                TapScreen(p.x, p.y);
                driver_.Frames(kTapGap - 2);
                frames_ += kTapGap - 2;
                return true;
            }
        }
    }
    Wait();
    return true;
}

bool Bot::Stuck() {
    const Run* run = runs_.empty() ? nullptr : &runs_.back();
    const Progress now{runs_.size(), run ? run->days : 0, run ? run->kills : 0, MenuShown()};
    if (!(now == progress_)) {
        progress_ = now;
        progressFrame_ = frames_;
        return false;
    }
    stuck_ = frames_ - progressFrame_ > kStuckFrames;
    // Said while the holder is still on screen: by Finish the scene may have moved on.
    if (stuck_) stuckOn_ = DescribeScreen();
    return stuck_;
}

int Bot::FrameCap(int frames) {
    // A visit of the menu between runs: its taps, each with its gap.
    return BotFrameCap(frames, settings().days, settings().runs, kMenuTaps * (kMenuGap + 2));
}

void Bot::PrintRuns() {
    for (; printed_ < runs_.size(); ++printed_) {
        const Run& run = runs_[printed_];
        std::printf("zd-sim: bot run: %d days, %d kills, %d money, %d shots, %d hits, %d damage taken, "
                    "banked %d -> %d, then spent %d on %zu levels\n",
                    run.days, run.kills, run.money, run.shots, run.hits, run.damageTaken, run.bankedBefore,
                    run.closed ? run.bankedAfter : Banked(), Spent(run), run.bought.size());
    }
    std::fflush(stdout);
}

bool Bot::Finish(uint32_t seed, uint64_t hash, std::string& error) {
    PrintRuns();
    if (stuck_) {
        error = "the bot made no progress for ten minutes of game time and stopped; on screen: " + stuckOn_;
        if (!settings().report.empty()) {
            std::string reportError;
            WriteReport(settings().report, seed, hash, reportError);
        }
        return false;
    }
    if (settings().report.empty()) return true;
    return WriteReport(settings().report, seed, hash, error);
}

nlohmann::ordered_json Bot::Report(uint32_t seed, uint64_t hash) const {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const Run& run : runs_) {
        runs.push_back({{"days", run.days},
                        {"kills", run.kills},
                        {"money", run.money},
                        {"loot", run.loot},
                        {"shots", run.shots},
                        {"hits", run.hits},
                        {"damageTaken", run.damageTaken},
                        {"bankedBefore", run.bankedBefore},
                        {"bankedAfter", run.closed ? run.bankedAfter : Banked()},
                        {"bought", Bought(run)},
                        {"traps", run.traps.Json()}});
    }
    return {{"seed", seed}, {"hash", hex}, {"runs", runs}, {"traps", traps_.Report()}};
}

bool Bot::WriteReport(const std::filesystem::path& file, uint32_t seed, uint64_t hash,
                      std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Report(seed, hash).dump(2) << "\n";
    out.close();
    if (!out) {
        error = "cannot write the report " + file.string();
        return false;
    }
    return true;
}

}  // namespace sim
