#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The gun's figures of the run being played: shots fired and bullets that hit. With the traps' own
// counters (Fenn::TrapStats) they make the run report that the end window's report page shows and the
// simulator's report writes. The menu's Fight starts a run and clears them, the traps' too. Plain
// counters: counting a shot allocates nothing.
class RunReport : public engine::Behaviour {
public:
    static int shots();
    static int hits();
    // The money the run's killed zombies dropped (their kinds' loot), whatever killed them.
    static int loot();
    static void AddLoot(int amount);
    // Hits per shot, from 0 to 1; 0 before the first shot.
    static float Accuracy();
    // The best day ever reached, 1-based, from the save item "level" (0 before the first run).
    static int BestDay();

    // Clears the run's counters, the traps' with them.
    static void ResetRun();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::HandlerId shotHandler_ = 0;
    engine::HandlerId hitHandler_ = 0;
    engine::HandlerId runHandler_ = 0;
};
