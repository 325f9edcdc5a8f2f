// A purchase of a gun level and a roof level in a child process that is killed right after it: the
// record on disk holds each level with the money it cost, never one without the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Prefs_SaveService.h"
#include "framework/persistence/Saves.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "tests/framework/FrameworkTest.h"

namespace {

class UpgradeKillTest : public Fenn::testing::FrameworkTest {
protected:
    void BootFromFile() {
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        AddSaves<Fenn::Prefs_SaveService>();
        ASSERT_TRUE(Boot({saves}));
        gun = engine::GameObject::Create("Gun")->AddComponent<GunUpgradeSystem>();
        gun->Initialize();
        roof = engine::GameObject::Create("Roof")->AddComponent<RoofUpgradeController>();
        roof->upgradesData = {{0, "roof_name_0", "roof_desc_0", "", 150, 100, BonusType::Linear}};
        roof->Initialize();
    }

    GunUpgradeSystem* gun = nullptr;
    RoofUpgradeController* roof = nullptr;
};

TEST_F(UpgradeKillTest, AKillRightAfterThePurchasesKeepsBothLevelsAndTheirPrice) {
    const pid_t child = fork();
    if (child == 0) {
        BootFromFile();
        Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(1000);
        Fenn::Saves::Commit();
        const bool bought = gun->UpgradeParameter(GunUpgradeSystem::damageId);
        roof->UpgradeById(0);
        if (!bought || roof->GetCurrentLevel(0) != 1) _exit(1);
        raise(SIGKILL);  // no shutdown, no later autosave
        _exit(2);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not reach its purchases (exit " << WEXITSTATUS(status)
                                     << ")";

    BootFromFile();
    EXPECT_EQ(Fenn::Saves::Int[Fenn::Key_Save::money].Value(), 1000 - 200 - 150);
    EXPECT_EQ(gun->GetLevelByID(GunUpgradeSystem::damageId), 1);
    EXPECT_EQ(gun->CurrentDamage(), 43.0f);
    EXPECT_EQ(roof->GetCurrentLevel(0), 1);
}

}  // namespace
