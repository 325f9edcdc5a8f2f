#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The device's key-value preference store. Writes land in an in-memory table at once, so reads see
// them immediately; Save() puts every change since the last save on disk as one atomic commit.
//
// A key holds one value with the type it was last set with. A getter for another type returns its
// default (GetInt on a string key gives defaultValue; there are no conversions); HasKey is true for
// any type.
//
// With no store installed, the first call opens UserDataFolder()/prefs.sqlite3. A store that cannot be
// opened or written logs the reason and the game carries on in memory; Save() then returns false.
// Nothing here throws. Main thread only.
class PlayerPrefs {
public:
    // What the store holds under a key.
    enum class Kind { Missing, String, Int, Float, Unreadable };

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // NaN cannot be stored: it is refused with an error and the key keeps what it had.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    // The type a key's value was written with; Unreadable for a value stored by another program in a
    // form none of the getters reads (they give their default, and HasKey is false). Writing the key
    // replaces it.
    static Kind KindOf(std::string_view key);
    // Copies the value saved under key, exactly as stored (an unreadable one too), to the new key
    // copyKey, at once and on disk; never over a copyKey that exists. Changes to key not yet saved are
    // not part of the copy. False (logged by the store) when it could not be made.
    static bool KeepCopy(std::string_view key, std::string_view copyKey);
    // Whether saves reach the store now: false when it could not be opened or can only be read.
    static bool CanSave();
    // Where the store keeps its table (the file's path), for messages.
    static std::string Location();
    static void DeleteKey(std::string_view key);
    // Removes every key; the store is emptied at the next Save.
    static void DeleteAll();

    // True when every change made so far is committed. On failure the changes are kept and the next
    // Save tries them again.
    static bool Save();

    // Closes the current store (saving its pending changes) and loads the table of the new one.
    // A null store is the same as Close().
    static void Use(std::unique_ptr<PrefsStore> store);
    static void UseFile(const std::filesystem::path& path);
    // Saves pending changes and closes the store; the next call opens the default file again.
    // Returns what that save returned (true when nothing was installed).
    static bool Close();

    // The file that opens when nothing is installed.
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
