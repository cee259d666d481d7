#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipRegistry.h"

namespace ek {

// Silent audio for headless runs and machines without a sound device. It remembers what it was
// asked to do, and plays music on a clock advanced by the caller, so a non-looping track ends
// after its length just as it would on a real device.
class NullAudio : public IAudio {
  public:
    ClipId LoadClip(const std::filesystem::path& file) override;
    void PlayMusic(ClipId clip, bool loop = false) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void PlaySound(ClipId clip) override;
    float ClipLength(ClipId clip) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;

    // Moves the music clock on (the headless backend calls this with each frame's step).
    void Advance(float seconds);

    // ---- what was asked, for tests ----
    ClipId CurrentMusic() const { return music_; }
    bool MusicLoops() const { return loop_; }
    float MusicPosition() const { return position_; }
    const std::vector<ClipId>& SoundsPlayed() const { return soundsPlayed_; }
    float MusicVolume() const { return musicVolume_; }
    float SoundVolume() const { return soundVolume_; }
    // The file a clip was loaded from; empty for an invalid id.
    std::filesystem::path ClipPath(ClipId clip) const;

  private:
    // Seconds; 0 when unknown.
    float LengthOf(ClipId clip) const;

    ClipRegistry<float> clips_;  // each clip's length
    ClipId music_;
    bool loop_ = false;
    float position_ = 0.0f;
    std::vector<ClipId> soundsPlayed_;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
};

// Length in seconds of a WAV (from its header) or Ogg Vorbis file (from its stream); for other
// formats an estimate from the file size at a typical compressed bit rate. 0 when unreadable.
float EstimateClipLength(const std::filesystem::path& file);

}  // namespace ek
