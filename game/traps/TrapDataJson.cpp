// The catalogue's file: one record per type, in editor order.
#include <fmt/format.h>

#include "game/traps/TrapDataDatabase.h"

namespace {

using Json = Fenn::DataAsset::Json;

// Formats the float with the fewest digits that still read back to the same float, then parses
// those as a double. A damage of 0.1f is written as 0.1; widened directly it would appear as
// 0.10000000149011612.
double Shortest(float value) { return std::stod(fmt::format("{}", value)); }

// Each reader leaves a message in error when the record's field is missing or of another kind.
bool ReadInt(const Json& record, const char* key, int& out, std::string& error) {
    // The presence test comes first so that a missing key is never looked up. On failure out keeps
    // its old value.
    if (!record.contains(key) || !record[key].is_number_integer()) {
        error = fmt::format("\"{}\" must be a whole number", key);
        return false;
    }
    out = record[key].get<int>();
    return true;
}

bool ReadFloat(const Json& record, const char* key, float& out, std::string& error) {
    // Whole numbers pass as well as fractions, so an attackSpeed of 2 need not be written 2.0.
    if (!record.contains(key) || !record[key].is_number()) {
        error = fmt::format("\"{}\" must be a number", key);
        return false;
    }
    out = record[key].get<float>();
    return true;
}

bool ReadText(const Json& record, const char* key, std::string& out, std::string& error) {
    if (!record.contains(key) || !record[key].is_string()) {
        error = fmt::format("\"{}\" must be a text", key);
        return false;
    }
    out = record[key].get<std::string>();
    return true;
}

bool ReadTexts(const Json& record, const char* key, std::vector<std::string>& out, std::string& error) {
    // Written up front so that each early return below carries it. It stays in error on success
    // too, so the returned bool alone tells the outcome.
    error = fmt::format("\"{}\" must be a list of texts", key);
    if (!record.contains(key) || !record[key].is_array()) return false;
    for (const Json& item : record[key]) {
        if (!item.is_string()) return false;
        // Appends without clearing out first, and a later bad item leaves the earlier ones in
        // place. FromJson copes by giving each record a new TrapData and dropping it on failure.
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool ReadFloats(const Json& record, const char* key, std::vector<float>& out, std::string& error) {
    error = fmt::format("\"{}\" must be a list of numbers", key);
    if (!record.contains(key) || !record[key].is_array()) return false;
    for (const Json& item : record[key]) {
        if (!item.is_number()) return false;
        out.push_back(item.get<float>());
    }
    return true;
}

bool ReadShape(const Json& record, std::vector<engine::Vector2Int>& out, std::string& error) {
    error = "\"shape\" must be a list of [x, y] cell offsets";
    if (!record.contains("shape") || !record["shape"].is_array()) return false;
    for (const Json& cell : record["shape"]) {
        // The size is tested before the two elements are touched. [1, 0] passes, while [1] and [1,
        // 0.5] are refused.
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer())
            return false;
        out.push_back({cell[0].get<int>(), cell[1].get<int>()});
    }
    return true;
}

// Fills trap field by field and stops at the first bad one, which leaves trap partly filled. The
// caller must discard it when this returns false.
bool ReadType(const Json& record, TrapData& trap, std::string& error) {
    if (!record.is_object()) {
        error = "it must be a record";
        return false;
    }
    // The one field that may be left out, which then means locked at start. The lookup with a
    // default needs an object, hence the test above.
    trap.unlockedAtStart = record.value("unlockedAtStart", false);
    // The && chain stops at the first failure, so error names that field. Were the chain to go on,
    // the list readers would overwrite the message.
    return ReadText(record, "name", trap.name, error) && ReadInt(record, "index", trap.index, error) &&
           ReadInt(record, "tier", trap.tier, error) && ReadInt(record, "cost", trap.cost, error) &&
           ReadInt(record, "shopCost", trap.shopCost, error) &&
           ReadFloat(record, "attackSpeed", trap.attackSpeed, error) &&
           ReadText(record, "kind", trap.kind, error) &&
           ReadText(record, "compositionSprite", trap.compositionSprite, error) &&
           ReadText(record, "elementSprite", trap.elementSprite, error) &&
           ReadTexts(record, "templates", trap.templates, error) &&
           ReadTexts(record, "sprites", trap.TrapSprite, error) && ReadShape(record, trap.shape, error) &&
           ReadFloats(record, "damage", trap.damage, error);
}

}  // namespace

// Uses the same keys as ReadType, so a written catalogue can be loaded again; a field added to one
// must be added to the other. The unlocked, cheap and tier lists are left out because Initialize
// builds them.
Fenn::DataAsset::Json TrapDataDatabase::ToJson() const {
    Json list = Json::array();
    for (const TrapData& trap : trapDataArray) {
        Json shape = Json::array(), damage = Json::array();
        for (const engine::Vector2Int& cell : trap.shape) shape.push_back(Json::array({cell.x, cell.y}));
        for (float value : trap.damage) damage.push_back(Shortest(value));
        list.push_back(Json{{"name", trap.name},
                            {"index", trap.index},
                            {"kind", trap.kind},
                            {"tier", trap.tier},
                            {"cost", trap.cost},
                            {"shopCost", trap.shopCost},
                            {"unlockedAtStart", trap.unlockedAtStart},
                            {"attackSpeed", Shortest(trap.attackSpeed)},
                            {"shape", shape},
                            {"damage", damage},
                            {"templates", trap.templates},
                            {"sprites", trap.TrapSprite},
                            {"compositionSprite", trap.compositionSprite},
                            {"elementSprite", trap.elementSprite}});
    }
    return Json{{"types", list}};
}

// Works on a separate vector and touches the members only after every record has been read and the
// whole has passed Check, so each refusal returns with the old catalogue and its lists intact.
bool TrapDataDatabase::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("types") || !json["types"].is_array()) {
        error = "it needs \"types\", the list of trap types";
        return false;
    }
    std::vector<TrapData> loaded;
    for (const Json& record : json["types"]) {
        TrapData trap;
        if (!ReadType(record, trap, error)) {
            // Good records are already in loaded, so its size is the zero-based position of the
            // bad one: if the third record fails, the message says 2.
            error = fmt::format("trap record {}: {}", loaded.size(), error);
            return false;
        }
        loaded.push_back(std::move(trap));
    }
    // The shop draws from these lists at once, so an unsound catalogue is refused here, not at a draw.
    if (auto problem = Check(loaded, gridColumns, gridRows)) {
        error = "the trap catalogue is refused: " + *problem;
        return false;
    }
    // From here pointers into the old array no longer refer to this catalogue. The lists hold such
    // pointers, so they are emptied with it and stay empty until Initialize runs again.
    trapDataArray = std::move(loaded);
    unlockedTraps.clear(), lowCostTraps.clear();
    tier1Traps.clear(), tier2Traps.clear(), tier3Traps.clear();
    return true;
}
