/*
 * Plays clips through SDL_mixer once the constructor has opened a device; without one, open_ stays
 * false and calls go to the NullAudio member instead. open_ changes only in the constructor, so
 * the ids a caller holds come from the same registry that later looks them up. Loading just
 * registers a file. The first play or length query decodes it, as streamed music or as a sound
 * chunk, and stores the result or the failure in the clip for later calls.
 */
#include "platform/backend/sdl_gl/SdlMixerAudio.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace ek {

namespace {

constexpr int kMixChannels = 16;

// Scales 0..1 to the mixer's integer range, whose top is 128: 0.5 gives 64, and 1.7 is clamped to
// 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no audio system ({}); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("audio: no audio device ({}); playing silently", Mix_GetError());
        // Undone here because open_ stays false, and the destructor then returns before its own
        // clean-up.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    open_ = true;
    spdlog::info("audio: device open ({})", SDL_GetCurrentAudioDriver());
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback stops before any clip is freed, and the clips are freed while the mixer is still
    // open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Clip& clip : clips_.All()) {
        if (clip.data.music) Mix_FreeMusic(clip.data.music);
        if (clip.data.chunk) Mix_FreeChunk(clip.data.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlMixerAudio::LoadClip(const std::filesystem::path& file) {
    if (!open_) return silent_.LoadClip(file);
    // The loader returns an empty Decoded, so nothing is decoded yet and the length stays at -1,
    // not measured.
    return clips_.Load(file, [](const std::filesystem::path&) { return Decoded{}; });
}

Mix_Music* SdlMixerAudio::MusicOf(Clip& clip) {
    Decoded& decoded = clip.data;
    // A failed decode sets its flag, so a broken file is logged once and not reopened at each
    // play. ChunkOf keeps a separate flag, as a clip can be used both ways.
    if (!decoded.music && !decoded.musicFailed) {
        decoded.music = Mix_LoadMUS(clip.file.string().c_str());
        decoded.musicFailed = !decoded.music;
        if (decoded.musicFailed)
            spdlog::error("audio: cannot decode music '{}' ({})", clip.file.string(),
                          Mix_GetError());
    }
    return decoded.music;
}

Mix_Chunk* SdlMixerAudio::ChunkOf(Clip& clip) {
    Decoded& decoded = clip.data;
    if (!decoded.chunk && !decoded.chunkFailed) {
        decoded.chunk = Mix_LoadWAV(clip.file.string().c_str());
        decoded.chunkFailed = !decoded.chunk;
        if (decoded.chunkFailed)
            spdlog::error("audio: cannot decode sound '{}' ({})", clip.file.string(),
                          Mix_GetError());
    }
    return decoded.chunk;
}

void SdlMixerAudio::PlayMusic(ClipId id, bool loop) {
    if (!open_) return silent_.PlayMusic(id, loop);
    Clip* clip = clips_.Find(id);
    Mix_Music* music = clip ? MusicOf(*clip) : nullptr;
    // Mix_PlayMusic counts plays, so 1 is once and -1 is endless; Mix_PlayChannel counts repeats,
    // so its 0 also means once.
    if (music && Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        spdlog::error("audio: cannot play '{}' ({})", clip->file.string(), Mix_GetError());
}

void SdlMixerAudio::StopMusic() {
    if (!open_) return silent_.StopMusic();
    Mix_HaltMusic();
}

bool SdlMixerAudio::IsMusicPlaying() const {
    return open_ ? Mix_PlayingMusic() != 0 : silent_.IsMusicPlaying();
}

void SdlMixerAudio::PlaySound(ClipId id) {
    if (!open_) return silent_.PlaySound(id);
    Clip* clip = clips_.Find(id);
    Mix_Chunk* chunk = clip ? ChunkOf(*clip) : nullptr;
    // All channels busy: this sound is skipped, as a mixer would.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

// Mix_LoadWAV converts chunks to the device's format, so the device's byte rate gives the time: at
// 44100 Hz, stereo, 16 bits, 176400 bytes last one second.
float SdlMixerAudio::ChunkSeconds(const Mix_Chunk& chunk) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return 0.0f;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<float>(chunk.alen) /
           static_cast<float>(frequency * channels * std::max(1, bytesPerSample));
}

float SdlMixerAudio::ClipLength(ClipId id) {
    if (!open_) return silent_.ClipLength(id);
    Clip* clip = clips_.Find(id);
    if (!clip) return 0.0f;
    // A reference into the clip, so each assignment below is the cached answer. A file that cannot
    // be decoded stores 0, which counts as measured.
    float& length = clip->data.length;
    if (length >= 0.0f) return length;
    if (clip->data.chunk) {
        length = ChunkSeconds(*clip->data.chunk);
    } else if (Mix_Music* music = MusicOf(*clip)) {
        const double seconds = Mix_MusicDuration(music);
        // Mix_MusicDuration gives a negative value when the format does not tell its length; the
        // estimate from the file then stands in.
        length = seconds > 0.0 ? static_cast<float>(seconds) : EstimateClipLength(clip->file);
    } else {
        length = 0.0f;
    }
    return length;
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    if (!open_) return silent_.SetMusicVolume(volume);
    Mix_VolumeMusic(MixVolume(volume));
}

void SdlMixerAudio::SetSoundVolume(float volume) {
    if (!open_) return silent_.SetSoundVolume(volume);
    Mix_Volume(-1, MixVolume(volume));
}

void SdlMixerAudio::Advance(float seconds) {
    if (!open_) silent_.Advance(seconds);
}

}  // namespace ek
