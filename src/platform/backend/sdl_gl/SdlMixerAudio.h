#pragma once
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/audio/NullAudio.h"

namespace ek {

// Music and sound effects through SDL2_mixer. Without an audio device (servers, CI, Xvfb) it
// says so once in the log and behaves as NullAudio. Files are decoded when first played.
class SdlMixerAudio : public IAudio {
  public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool HasDevice() const { return open_; }

    ClipId LoadClip(const std::filesystem::path& file) override;
    void PlayMusic(ClipId clip, bool loop = false) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void PlaySound(ClipId clip) override;
    float ClipLength(ClipId clip) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;

    // Moves the silent stand-in's music clock on; nothing when a device plays the music.
    void Advance(float seconds);

  private:
    // What the mixer made of a clip's file, decoded when first played.
    struct Decoded {
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        bool musicFailed = false;
        bool chunkFailed = false;
        float length = -1.0f;  // < 0: not measured yet
    };
    using Clip = ClipRegistry<Decoded>::Clip;
    Mix_Music* MusicOf(Clip& clip);
    Mix_Chunk* ChunkOf(Clip& clip);
    float ChunkSeconds(const Mix_Chunk& chunk) const;

    bool open_ = false;
    NullAudio silent_;
    ClipRegistry<Decoded> clips_;
};

}  // namespace ek
