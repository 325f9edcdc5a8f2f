#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/persistence/SaveTable.h"

namespace Fenn {

// The save store's four value tables (the only place the values live) and their text record: four
// lines (integers, floats, texts, booleans) joined by "\n", each the concatenation over its table of
// key, ": ", value and " | ". Numbers go through the current locale; booleans are True and False.
// Reached as Saves::Data.
class SavesData {
public:
    static constexpr std::string_view dictionarySeparator = "\n";
    static constexpr std::string_view valuesSeparator = " | ";
    static constexpr std::string_view pairSeparator = ": ";

    // The store's display name, which prefixes what it logs.
    static constexpr std::string_view managerDisplayName = "Fenn Saves";

    static inline SaveTable<std::int32_t> Int;
    static inline SaveTable<float> Float;
    static inline SaveTable<std::string> String;
    static inline SaveTable<bool> Bool;

    template <class T>
    static SaveTable<T>& TableOf();

    // The record of the four tables as they are now.
    static std::string Get();

    // Replaces the tables with what the record holds. A record that does not follow the format loads
    // what can be read and logs one line naming the first problem; what is missing gets its default
    // later (SaveCreator). Items whose value could not be written back unchanged are left out too, so
    // every loaded record commits to a record that loads to the same tables. False when anything in the
    // record was not read.
    static bool Load(std::string_view text);

    static void Clear();
};

template <>
inline SaveTable<std::int32_t>& SavesData::TableOf<std::int32_t>() {
    return Int;
}
template <>
inline SaveTable<float>& SavesData::TableOf<float>() {
    return Float;
}
template <>
inline SaveTable<std::string>& SavesData::TableOf<std::string>() {
    return String;
}
template <>
inline SaveTable<bool>& SavesData::TableOf<bool>() {
    return Bool;
}

}  // namespace Fenn
