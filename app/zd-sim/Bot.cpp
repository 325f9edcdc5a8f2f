#include "app/zd-sim/Bot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/TapInputController.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"

namespace sim {

namespace {

using GameAssets::Scripts::Controllers::TapInputController;
using GameAssets::Scripts::Main::Bullet;

// Frames between two taps at zombies: a little slower than the gun's cooldown, as a quick thumb.
constexpr int kTapGap = 8;

LevelController* Level() {
    engine::GameObject* controllers = engine::GameObject::Find("Controllers");
    return controllers ? controllers->GetComponent<LevelController>() : nullptr;
}

EnemySpawner* Spawner() {
    engine::GameObject* spawner = engine::GameObject::Find("EnemySpawner");
    return spawner ? spawner->GetComponent<EnemySpawner>() : nullptr;
}

// Where the camera shows a zombie's body, in screen pixels (origin bottom-left); z is the distance.
engine::Vector3 ScreenPointOf(const Enemy* enemy) {
    const engine::Vector3 centre = enemy->transform()->position() + engine::Vector3(0.0f, 1.0f, -0.2f);
    return engine::Camera::main()->WorldToScreenPoint(centre);
}

bool OnScreen(const engine::Vector3& p) {
    return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

bool TakeNumber(std::vector<std::string>& arguments, size_t i, int& into, std::string& error) {
    if (i + 1 >= arguments.size()) {
        error = arguments[i] + " needs a value";
        return false;
    }
    const std::string& text = arguments[i + 1];
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), into);
    if (failure != std::errc() || end != text.data() + text.size() || into < 1) {
        error = arguments[i] + " takes a whole number of days above 0, not '" + text + "'";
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
           "  --report FILE  with --bot: write the run's figures as JSON to FILE\n";
}

bool Bot::TakeBotOptions(std::vector<std::string>& arguments, std::string& error) {
    Settings& wanted = settings();
    for (size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i];
        if (argument == "--bot") {
            wanted.enabled = true;
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (argument == "--days") {
            if (!TakeNumber(arguments, i, wanted.days, error)) return false;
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

Bot::Bot(engine::HeadlessDriver& driver) : driver_(driver) {
    shotHandler_ = TapInputController::onShot->Add([this] {
        if (!runs_.empty()) ++runs_.back().shots;
    });
    hitHandler_ = Bullet::onHit->Add([this] {
        if (!runs_.empty()) ++runs_.back().hits;
    });
}

Bot::~Bot() {
    TapInputController::onShot->Remove(shotHandler_);
    Bullet::onHit->Remove(hitHandler_);
}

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

// The living zombie that is closest to hurting the base: on the wall the highest, else the nearest to it.
Enemy* Bot::Target() const {
    EnemySpawner* spawner = Spawner();
    if (!spawner) return nullptr;
    Enemy* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& ref : spawner->zombies) {
        Enemy* enemy = ref.Get();
        if (!enemy || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
        if (!OnScreen(ScreenPointOf(enemy))) continue;
        const engine::Vector3 at = enemy->transform()->position();
        const float score = enemy->IsOnWall() ? 100.0f + at.y : at.z;
        if (!best || score > bestScore) {
            best = enemy;
            bestScore = score;
        }
    }
    return best;
}

// Follows the game's own counters: kills, money earned, base health lost.
void Bot::Observe() {
    if (runs_.empty()) return;
    Run& run = runs_.back();
    if (const LevelController* level = Level()) run.days = level->Level();
    if (const EnemySpawner* spawner = Spawner()) run.kills = spawner->TotalKills;
    if (const MoneyController* money = MoneyController::Instance->Get()) {
        if (lastMoney_ >= 0 && money->money > lastMoney_) run.money += money->money - lastMoney_;
        lastMoney_ = money->money;
    }
    if (const HealthController* health = HealthController::Instance->Get()) {
        if (lastHealth_ >= 0 && health->health < lastHealth_) run.damageTaken += lastHealth_ - health->health;
        lastHealth_ = health->health;
    }
}

bool Bot::Step() {
    Observe();
    if (!runs_.empty()) {
        const Run& run = runs_.back();
        if (run.days >= days_ || HealthController::RunOver()) return false;
    }
    if (runs_.empty()) {
        if (TapButton("Menu Fight Button")) {
            runs_.emplace_back();
            lastMoney_ = -1;
            lastHealth_ = -1;
            return true;
        }
    } else {
        const LevelController* level = Level();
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
    driver_.Frame();
    ++frames_;
    return true;
}

int Bot::FrameCap(int frames) { return std::max(frames, settings().days * 60 * 300); }

bool Bot::Finish(uint32_t seed, uint64_t hash, std::string& error) const {
    for (const Run& run : runs_) {
        std::printf("zd-sim: bot run: %d days, %d kills, %d money, %d shots, %d hits, %d damage taken\n",
                    run.days, run.kills, run.money, run.shots, run.hits, run.damageTaken);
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
                        {"shots", run.shots},
                        {"hits", run.hits},
                        {"damageTaken", run.damageTaken}});
    }
    return {{"seed", seed}, {"hash", hex}, {"runs", runs}};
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
