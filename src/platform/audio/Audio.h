#pragma once
#include <filesystem>

namespace ek {

// A loaded sound or music file. Default-constructed ids are invalid; playing one does nothing.
struct ClipId {
    int value = -1;
    bool Valid() const { return value >= 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

// Music (one stream at a time) and sound effects (mixed over it).
class IAudio {
  public:
    virtual ~IAudio() = default;
    // An invalid id, with a log line, when the file is missing. Loading a file twice gives the
    // same id.
    virtual ClipId LoadClip(const std::filesystem::path& file) = 0;
    // Replaces whatever music is playing.
    virtual void PlayMusic(ClipId clip, bool loop = false) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void PlaySound(ClipId clip) = 0;
    // Length in seconds; 0 when unknown.
    virtual float ClipLength(ClipId clip) = 0;
    // 0 (silent) .. 1 (full).
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
};

}  // namespace ek
