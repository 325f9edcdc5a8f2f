#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializable.h"

// A cache of clips loaded from the sound files of the streaming-assets folder, for builds that stream
// their sounds. This platform ships its clips inside the game: the cache is not available, and
// Initialize completes at once without loading anything.
class AudioStreamCash : public Fenn::Initializable {
public:
    // The sound files the cache reads (this platform's sounds are WAV files).
    static constexpr std::string_view clipExtension = ".wav";

    // File name (with extension) -> clip.
    static inline engine::Static<std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>>
        cashedClips;

    static constexpr bool available() { return false; }

    // Set by the scene builder: where the sound files are.
    std::filesystem::path _streamingAssetsPath;

    // Names of the files to load (filled by LoadCashNames) and how many have loaded or failed.
    std::vector<std::string> _cashedClipNames;
    int _loadedClips = 0;
    int _failedClips = 0;

    void Initialize() override;

    // Collects the names (with extension, without folder) of the sound files in the folder and its
    // subfolders: a folder's own files (by name) before those of its subfolders (by name).
    void LoadCashNames();
    // Empties the cache and loads every collected file side by side; completes the initialization
    // once each has loaded or failed (a failure is logged and leaves that clip out).
    void LoadAllClips();

    // The cached clip of the file name followed by clipExtension, or null.
    static std::shared_ptr<engine::AudioClip> GetClip(std::string_view name);

private:
    engine::Routine LoadClip(std::string name, std::filesystem::path path);
    void Settle();

    std::vector<std::filesystem::path> clipPaths_;  // beside _cashedClipNames
};
