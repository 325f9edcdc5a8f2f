#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/tables/LoadableFromTable.h"

// One row of the trap-tier odds, in percent.
struct Probability {
    std::int32_t tier1 = 0;
    std::int32_t tier2 = 0;
    std::int32_t tier3 = 0;
};

// The battle shop's trap-tier odds per day, from the table "Probabilities": the first five rows are
// used once, then rows 5 to the last cycle.
class TierProbabilitiesDatabase : public Fenn::LoadableFromTable {
public:
    static constexpr const char* tableName = "Probabilities";
    static constexpr const char* assetName = "tier_probabilities";
    // Fewer rows would leave the cycling part empty.
    static constexpr int minimumRows = 6;

    TierProbabilitiesDatabase() : LoadableFromTable(assetName) {}

    std::vector<Probability> data;

    void LoadData(const Fenn::TableMap& allTables) override;
    const Probability& GetProbability(int stage) const;

    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;
};
