#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class TrapDataDatabase;

// The end window's report page, over its summary: the run's damage per trap type (the types that
// dealt most, most first), the gun's accuracy and the best day. Filled from RunReport and TrapStats
// each time it opens; the end window opens on its summary.
class RunReportPage : public engine::Behaviour {
public:
    // Set by the scene builder: the page, and per row its object, the type's card icon and its damage.
    engine::Ref<engine::GameObject> page;
    std::vector<engine::Ref<engine::GameObject>> rows;
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> damages;
    engine::Ref<engine::GameObject> noTraps;  // shown when no trap dealt damage
    engine::Ref<engine::Text> accuracyText;
    engine::Ref<engine::Text> bestDayText;
    // For the types' card pictures.
    std::shared_ptr<const TrapDataDatabase> catalogue;

    struct Line {
        int type = 0;
        float damage = 0.0f;
        bool operator==(const Line&) const = default;
    };
    // The trap types that dealt damage this run, most first (the lower type first on a tie), at most
    // count of them.
    static std::vector<Line> TopTypes(int count);
    // "36% (12/33)": hits per shot, rounded, then hits over shots.
    static std::string AccuracyText(int hits, int shots);

    void Show(bool shown);
    bool IsShown() const { return page && page->activeSelf(); }

private:
    void Fill();
};

// The summary's "Run report" button (open) and the page's "Back" (close).
class RunReportButton : public Fenn::ButtonHandler {
public:
    engine::Ref<RunReportPage> reportPage;
    bool open = true;

protected:
    void OnClick() override {
        if (reportPage) reportPage->Show(open);
    }
};
