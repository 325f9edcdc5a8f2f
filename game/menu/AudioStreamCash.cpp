/*
 * Finds sound files under a folder, loads them through web requests and keeps the decoded clips in
 * a shared map by file name. LoadCashNames has to run before LoadAllClips, which starts one
 * coroutine per name. Each coroutine counts itself as loaded or failed and then calls Settle,
 * which completes the initialization when the last one reports.
 */
#include "game/menu/AudioStreamCash.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequest.h"
#include "game/menu/WavFile.h"

namespace {

namespace fs = std::filesystem;

bool IsClipFile(const fs::directory_entry& entry) {
    std::error_code error;
    // The comparison is case-sensitive, so a file ending in ".WAV" is passed over.
    return entry.is_regular_file(error) && entry.path().extension() == AudioStreamCash::clipExtension;
}

// The folder's own sound files, then each subfolder's, both in name order so every run sees the same list.
void Collect(const fs::path& folder, std::vector<fs::path>& out) {
    std::error_code error;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    // The error-code overloads keep an unreadable folder from throwing. A failure ends the loop
    // and is logged, and the files gathered up to then are still used.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsClipFile(*it))
            files.push_back(it->path());
        else if (it->is_directory(error))
            folders.push_back(it->path());
    }
    if (error)
        engine::Debug::LogError("AudioStreamCash: cannot read the folder " + folder.string() + ": " +
                                error.message());
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    out.insert(out.end(), files.begin(), files.end());
    for (const fs::path& sub : folders) Collect(sub, out);
}

}  // namespace

void AudioStreamCash::Initialize() {
    // Nothing to stream here: the clips come with the game.
    if (!available()) InitCompleted();
}

void AudioStreamCash::LoadCashNames() {
    _cashedClipNames.clear();
    clipPaths_.clear();
    std::error_code error;
    if (!fs::is_directory(_streamingAssetsPath, error)) {
        engine::Debug::LogError("AudioStreamCash: the streaming-assets folder " +
                                _streamingAssetsPath.string() + " does not exist; no sound files to load.");
        return;
    }
    // Both lists are filled in the same order, so index i names the same file in each.
    Collect(_streamingAssetsPath, clipPaths_);
    for (const fs::path& path : clipPaths_) _cashedClipNames.push_back(path.filename().string());
}

void AudioStreamCash::LoadAllClips() {
    cashedClips->clear();
    _loadedClips = 0;
    _failedClips = 0;
    // With no file to wait for there is nothing to load; the boot must not wait for ever.
    if (_cashedClipNames.empty()) {
        InitCompleted();
        return;
    }
    for (size_t i = 0; i < _cashedClipNames.size(); ++i) {
        // Names without a collected path are taken to lie directly in the streaming-assets folder.
        const fs::path path =
            i < clipPaths_.size() ? clipPaths_[i] : _streamingAssetsPath / _cashedClipNames[i];
        StartCoroutine(LoadClip(_cashedClipNames[i], path));
    }
}

// Both parameters are taken by value because the coroutine can outlive the loop step that started
// it.
engine::Routine AudioStreamCash::LoadClip(std::string name, std::filesystem::path path) {
    auto request = engine::WebRequest::Get(engine::WebAddress::FromFilePath(path));
    co_await request->Send();
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogError("AudioStreamCash: cannot load " + name + ": " + request->error());
        ++_failedClips;
    } else {
        std::string error;
        if (auto clip = WavFile::Decode(name, request->data(), error)) {
            (*cashedClips)[name] = std::move(clip);
            // The key holds no folder, so two files of the same name share one entry and the last
            // to finish stays, yet both are counted.
            ++_loadedClips;
        } else {
            engine::Debug::LogError("AudioStreamCash: cannot load " + name + ": " + error + ".");
            ++_failedClips;
        }
    }
    Settle();
}

void AudioStreamCash::Settle() {
    // Failures count too: with 10 names, 9 loaded and 1 failed complete the start. Comparing with
    // the whole list keeps an early finisher from completing it while others are still to be
    // started.
    if (_loadedClips + _failedClips == static_cast<int>(_cashedClipNames.size())) InitCompleted();
}

std::shared_ptr<engine::AudioClip> AudioStreamCash::GetClip(std::string_view name) {
    // The extension is added here, so callers pass "click" to get "click.wav"; passing the full
    // file name finds nothing.
    const auto it = cashedClips->find(std::string(name) + std::string(clipExtension));
    return it == cashedClips->end() ? nullptr : it->second;
}
