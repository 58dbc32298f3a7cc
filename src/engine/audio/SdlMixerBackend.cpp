/*
 * Keeps one m_Items entry for each playing item, holding its mixer channel, or -1 for the music
 * stream. Play loads a file on first use, claims a channel or replaces the music, starts it and
 * only then records the item. An item leaves the table through Forget, called by an immediate
 * Stop, by new music or by Update once the mixer reports the end, or through eviction in
 * PlaySound. m_Channels has to agree with m_Items: a channel claimed for a sound is released when
 * that sound is forgotten or fails to start.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvath::Engine {
namespace {

// Negative times count as 0 and the rest round to the nearest millisecond: 0.25 s gives 250,
// 0.0004 s gives 0.
int Milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f)); }

}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void SdlMixerBackend::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

SdlMixerBackend::OpenResult SdlMixerBackend::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {.backend = nullptr, .error = fmt::format("SDL audio: {0}", SDL_GetError())};
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferSamples) != 0) {
        // The message is copied before the clean-up calls, which could replace it. The clean-up
        // undoes the earlier steps in reverse.
        std::string error = fmt::format("SDL_mixer: {0}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {.backend = nullptr, .error = std::move(error)};
    }
    // The constructor is private, so make_unique cannot call it.
    return {.backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(options)), .error = {}};
}

SdlMixerBackend::SdlMixerBackend(const Options& options) : m_Options(options), m_Channels(options.channels) {
    // Uses the table's count, not options.channels: the table holds at least one slot, so 0 asked
    // for still gives one channel in both places.
    Mix_AllocateChannels(m_Channels.Count());
    Mix_Volume(-1, 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback halts first because chunks may not be freed while a channel plays them. The maps
    // are cleared by hand because members are destroyed after this body, when the mixer would
    // already be closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_Chunks.clear();
    m_Musics.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::ToMixerVolume(float volume) const {
    // Both factors are clamped to 0..1, so the result stays within 0..MIX_MAX_VOLUME (128). With
    // masterGain 0.5, volume 1 gives 64 and volume 0.5 gives 32.
    const float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(m_Options.masterGain, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

PlayResult SdlMixerBackend::Play(const PlayRequest& request) {
    // A number is used up even when the play fails or is dropped, so ids can have gaps but do not
    // repeat.
    const int serial = m_NextSerialId++;
    return request.kind == AudioKind::Music ? PlayMusic(request, serial) : PlaySound(request, serial);
}

PlayResult SdlMixerBackend::PlayMusic(const PlayRequest& request, int serial) {
    auto it = m_Musics.find(request.path);
    if (it == m_Musics.end()) {
        // Loading comes before the old music is stopped, so a file that cannot be loaded leaves
        // that music playing.
        Mix_Music* music = Mix_LoadMUS(request.path.c_str());
        if (!music) return {.error = fmt::format("Cannot load music '{0}': {1}", request.path, Mix_GetError())};
        it = m_Musics.emplace(request.path, music).first;
    }
    // Halting outright also ends a fade-out still under way; otherwise the mixer would block until
    // that fade finished before starting the new music.
    if (m_MusicSerialId) Forget(m_MusicSerialId);
    Mix_VolumeMusic(ToMixerVolume(request.volume));
    // For music the mixer counts plays, so 1 means once; for channels, in PlaySound, it counts
    // repeats, so once is 0.
    const int loops = request.loop ? -1 : 1;
    const int rc = request.fadeInSeconds > 0 ? Mix_FadeInMusic(it->second.get(), loops, Milliseconds(request.fadeInSeconds))
                                             : Mix_PlayMusic(it->second.get(), loops);
    if (rc != 0) return {.error = fmt::format("Cannot play music '{0}': {1}", request.path, Mix_GetError())};
    if (m_Suspended) Mix_PauseMusic();
    m_MusicSerialId = serial;
    m_Items.emplace(serial, Item{-1});
    return {.status = PlayStatus::Playing, .serialId = serial};
}

PlayResult SdlMixerBackend::PlaySound(const PlayRequest& request, int serial) {
    auto it = m_Chunks.find(request.path);
    if (it == m_Chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(request.path.c_str());
        if (!chunk) return {.error = fmt::format("Cannot load sound '{0}': {1}", request.path, Mix_GetError())};
        it = m_Chunks.emplace(request.path, chunk).first;
    }
    // Claimed only after the file has loaded, so a bad path neither takes a channel nor evicts a
    // sound.
    const auto claim = m_Channels.Acquire(serial, request.priority);
    if (!claim) return {.status = PlayStatus::Dropped};
    PlayResult result{.status = PlayStatus::Playing, .serialId = serial, .evictedSerialId = claim->evictedSerialId};
    if (claim->evictedSerialId) {
        Mix_HaltChannel(claim->channel);
        m_Items.erase(claim->evictedSerialId);
    }
    // The volume is set before the sound starts so that it never plays a block too loud.
    Mix_Volume(claim->channel, ToMixerVolume(request.volume));
    const int loops = request.loop ? -1 : 0;
    const int channel = request.fadeInSeconds > 0
                            ? Mix_FadeInChannel(claim->channel, it->second.get(), loops, Milliseconds(request.fadeInSeconds))
                            : Mix_PlayChannel(claim->channel, it->second.get(), loops);
    if (channel < 0) {
        // No item exists yet, so Update would never free this channel. The evicted id is still
        // reported because that sound has already been halted.
        m_Channels.Release(claim->channel);
        return {.evictedSerialId = result.evictedSerialId,
                .error = fmt::format("Cannot play sound '{0}': {1}", request.path, Mix_GetError())};
    }
    // SetSuspended paused only what was playing at the time, so a sound started during the
    // suspension is paused here.
    if (m_Suspended) Mix_Pause(channel);
    m_Items.emplace(serial, Item{claim->channel});
    return result;
}

void SdlMixerBackend::SetSuspended(bool suspended) {
    if (suspended == m_Suspended) return;
    m_Suspended = suspended;
    // Paused sounds and music count as playing: nothing is forgotten meanwhile.
    if (suspended) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// Ends an item at once and frees what it held; an unknown id does nothing. It also serves items
// that have already finished, where the halt has nothing left to stop.
void SdlMixerBackend::Forget(int serialId) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    if (it->second.channel >= 0) {
        Mix_HaltChannel(it->second.channel);
        m_Channels.Release(it->second.channel);
    } else {
        Mix_HaltMusic();
        m_MusicSerialId = 0;
    }
    m_Items.erase(it);
}

void SdlMixerBackend::Stop(int serialId, float fadeOutSeconds) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    if (fadeOutSeconds <= 0) {
        Forget(serialId);
        return;
    }
    // The item stays known until the mixer reports the fade has ended (Update).
    if (it->second.channel >= 0) Mix_FadeOutChannel(it->second.channel, Milliseconds(fadeOutSeconds));
    else Mix_FadeOutMusic(Milliseconds(fadeOutSeconds));
}

void SdlMixerBackend::SetVolume(int serialId, float volume) {
    const auto it = m_Items.find(serialId);
    if (it == m_Items.end()) return;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, ToMixerVolume(volume));
    else Mix_VolumeMusic(ToMixerVolume(volume));
}

void SdlMixerBackend::Update(float) {
    // Ids are collected first because Forget erases from m_Items, which would invalidate the
    // loop's iterator.
    std::vector<int> finished;
    for (const auto& [serial, item] : m_Items) {
        const bool playing = item.channel >= 0 ? Mix_Playing(item.channel) != 0 : Mix_PlayingMusic() != 0;
        if (!playing) finished.push_back(serial);
    }
    for (const int serial : finished) Forget(serial);
}

}  // namespace Korvath::Engine
