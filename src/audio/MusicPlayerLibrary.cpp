/*
 * Keeps one cache entry per song name and fills it off the main thread. Get returns a clip that is
 * already there; otherwise it queues the callback, and the worker runs Decode and posts Arrived
 * back to the main thread, which stores the clip and runs the queue. The cache has no lock because
 * the main thread alone touches it; the worker gets copies of the name, folder and generation.
 */
#include "audio/MusicPlayerLibrary.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/SerialWorker.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

namespace Coloring1::Common::Audio {

using Platform::AudioClip;

namespace {

struct Song {
    std::shared_ptr<AudioClip> clip;
    bool decoding = false;
    // Callbacks from Get calls made before the clip was there; Arrived empties the list.
    std::vector<MusicPlayerLibrary::Ready> waiting;
};

struct Library {
    std::unordered_map<std::string, Song> songs;
    int generation = 0; // a reset drops what older decodes bring back
    Library() {
        Platform::Engine::AddResetHook([this] {
            songs.clear();
            ++generation;
        });
    }
};

Library& L() {
    static Library library;
    return library;
}

Platform::SerialWorker& Worker() {
    static Platform::SerialWorker worker;
    return worker;
}

std::shared_ptr<AudioClip> Decode(const std::string& name, const std::filesystem::path& folder) {
    for (const char* extension : {".ogg", ".wav"}) {
        auto path = folder / (name + extension);
        if (std::filesystem::exists(path)) {
            return AudioClip::Load(path, name);
        }
    }
    // A missing file goes back through Arrived like a decoded one, so the waiting callbacks still
    // run.
    Platform::Log::Warning("Song '" + name + "' is silent: no file in " + folder.string());
    return AudioClip::Silent(name, 0);
}

// A decoded song is 15-20 MB of samples. Before another one is decoded, the songs no player holds any more
// go: one song a screen, instead of every song of the run.
void ReleaseUnused(const std::string& keep) {
    auto& songs = L().songs;
    for (auto it = songs.begin(); it != songs.end();) {
        const Song& song = it->second;
        // A use count of 1 means the cache is the sole owner; one player holding the clip makes it
        // 2 and the song stays. An entry still decoding is kept because its callbacks wait in it.
        if (it->first != keep && !song.decoding && song.clip && song.clip.use_count() == 1) {
            it = songs.erase(it);
        } else {
            ++it;
        }
    }
}

void Arrived(const std::string& name, int generation, std::shared_ptr<AudioClip> clip) {
    auto& library = L();
    // A decode posted at generation 3 that lands after a reset to 4 is dropped; its callbacks went
    // when the reset cleared the songs.
    if (generation != library.generation) {
        return;
    }
    auto& song = library.songs[name];
    song.clip = std::move(clip);
    song.decoding = false;
    // Moved out of the entry first, so the callbacks run from a local list and each runs once.
    auto waiting = std::move(song.waiting);
    for (auto& ready : waiting) {
        ready(song.clip);
    }
}

} // namespace

std::shared_ptr<AudioClip> MusicPlayerLibrary::Get(const std::string& name, Ready ready) {
    auto& library = L();
    if (auto known = library.songs.find(name); known != library.songs.end() && known->second.clip) {
        return known->second.clip;
    }
    ReleaseUnused(name);
    auto& song = library.songs[name];
    if (ready) {
        song.waiting.push_back(std::move(ready));
    }
    // The first request already posted the decode. Two players asking for one song give one decode
    // and two callbacks.
    if (song.decoding) {
        return nullptr;
    }
    if (name.empty() || name.find("..") != std::string::npos) {
        Platform::Log::Warning("Song '" + name + "' is silent: not a name of assets/sound/");
        song.clip = AudioClip::Silent(name, 0);
        // Here `ready` runs inside Get, before it returns nullptr, so a caller must be able to
        // take the callback during its own call.
        Arrived(name, library.generation, song.clip);
        return nullptr;
    }
    song.decoding = true;
    Platform::AudioMixer::EnsureDecoder(); // opened here, on the main thread; the worker only decodes
    int generation = library.generation;
    auto folder = Platform::Paths::AssetsPath() / "sound";
    Worker().Post([name, folder, generation] {
        auto clip = Decode(name, folder);
        Platform::MainThread::Post([name, generation, clip] { Arrived(name, generation, clip); });
    });
    return nullptr;
}

} // namespace Coloring1::Common::Audio
