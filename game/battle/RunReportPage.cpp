/*
 * Turns the run's counters into the texts and icons of the report page. Show calls Fill, which
 * asks TopTypes for as many lines as there are rows and writes them in order. The rows, icons and
 * damages lists run in parallel by index, and a short list or an empty reference is skipped.
 */
#include "game/battle/RunReportPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/battle/RunReport.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapStats.h"

std::vector<RunReportPage::Line> RunReportPage::TopTypes(int count) {
    std::vector<Line> lines;
    // Trap types count from 1, and maxType itself is included.
    for (int type = 1; type <= Fenn::TrapStats::maxType; ++type) {
        const float damage = Fenn::TrapStats::DamageOfType(type);
        if (damage > 0.0f) lines.push_back({type, damage});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.damage > b.damage; });
    // Cuts the list but never pads it. A negative count is raised to 0 before the cast, which
    // would otherwise turn it into a huge size.
    if (static_cast<int>(lines.size()) > count) lines.resize(static_cast<size_t>(std::max(count, 0)));
    return lines;
}

std::string RunReportPage::AccuracyText(int hits, int shots) {
    // Multiplying by 100.0 keeps the division in floating point: 2 hits of 3 shots give 66.67,
    // shown as 67%. Zero shots give 0 without dividing.
    const long percent = shots > 0 ? std::lround(100.0 * hits / shots) : 0;
    return std::to_string(percent) + "% (" + std::to_string(hits) + "/" + std::to_string(shots) + ")";
}

void RunReportPage::Show(bool shown) {
    // The texts are filled before the page becomes active, so it does not appear with the previous
    // figures.
    if (shown) Fill();
    if (!page) return;
    // Over everything the window's body holds, whatever was added to it after the page was built
    // (the warning under Continue, say).
    if (shown) page->transform()->SetAsLastSibling();
    page->SetActive(shown);
}

void RunReportPage::Fill() {
    const std::vector<Line> lines = TopTypes(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // With 5 rows and 2 damaging types, rows 0 and 1 are filled and rows 2 to 4 are hidden.
        const bool used = i < lines.size();
        if (rows[i]) rows[i]->SetActive(used);
        if (!used) continue;
        if (i < damages.size() && damages[i]) damages[i]->SetText(std::to_string(std::lround(lines[i].damage)));
        const TrapData* data = catalogue ? catalogue->GetTrapData(lines[i].type) : nullptr;
        const bool pictured = data && !data->TrapSprite.empty() && engine::Sprite::Exists(data->TrapSprite.front());
        if (i < icons.size() && icons[i] && pictured) icons[i]->SetSprite(engine::Sprite::Find(data->TrapSprite.front()));
    }
    if (noTraps) noTraps->SetActive(lines.empty());
    if (accuracyText) accuracyText->SetText(AccuracyText(RunReport::hits(), RunReport::shots()));
    if (bestDayText) bestDayText->SetText(std::to_string(RunReport::BestDay()));
}
