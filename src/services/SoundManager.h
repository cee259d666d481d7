#pragma once
// The game's music and sound effects. Music plays as an endless shuffled playlist of the five
// pieces "Music/1".."Music/5" (never the same piece twice in a row, a piece that cannot be
// played skipped), effects play over it; the player can switch either off ("Music", "Sound":
// 1 on, 0 off, absent on) and set their volumes. The music ducks under a ship's horn.
//
// One manager lives in each scene (the object "SoundManager"); the one that started last
// plays the effects the game asks for through the static Play. Headless, the silent audio
// records what would have played.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"
#include "services/SoundEffect.h"

namespace keel {

class SoundManager : public ek::Component {
  public:
    static constexpr const char* kObjectName = "SoundManager";
    static constexpr int s_iCountClips = 5;
    // Real seconds of quiet between two pieces.
    static constexpr float kPauseBetweenPieces = 2.0f;
    // The music's share of its volume while a horn sounds.
    static constexpr float kDuckedMusic = 0.3f;

    // Effects on, music on.
    static inline bool s_bSound = true;
    static inline bool s_bMusic = true;
    // The sound manager that started last.
    static inline ek::Handle<SoundManager> s_SoundManager;

    void Start() override;
    void OnDestroy() override;

    // Starts the playlist (anew, if it runs).
    void PlayMusic();
    void StopPlayMusic();
    bool IsPlaylistRunning() const;

    // The two switches; bChecked true means off.
    void OnCheckBackgroundMusic(bool bChecked);
    void OnCheckSound(bool bChecked);
    // Volumes in percent (0..100), applied at once and kept in the settings.
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);

    // The purchase sound of a repair in the hangar; nothing when effects are off or no
    // manager exists.
    static void PlayQuestBuy();
    // The medal won with a finished locomotive; as PlayQuestBuy.
    static void PlayMedal();
    // Any effect; as PlayQuestBuy.
    static void Play(SoundEffect effect);

    // The number of the music piece playing or last played; 0 before the first.
    int iPrevClip = 0;

  private:
    ek::Routine Playlist();
    // The next piece to play: a number 1..5 unlike the last one, among those not known to
    // fail; the last one again when it is the only one left; 0 when none is left.
    int DrawNextPiece();
    // Starts piece `number`; its length, or nullopt (logged) when it cannot be played.
    std::optional<float> StartPiece(int number);
    void PlayEffect(SoundEffect effect);
    void Duck(float seconds);
    void ApplyMusicVolume();
    void ApplySoundVolume();
    ek::ClipId EffectClip(SoundEffect effect);

    std::filesystem::path m_AudioFolder;
    std::array<std::optional<ek::ClipId>, kSoundEffectCount> m_Effects;
    std::set<int> m_FailedPieces;
    // The playlist's own random numbers: drawing music must not change what the game's own
    // draws (the arcade's cargo) come out as for a seed.
    ek::Random m_Shuffle{1};
    static inline uint64_t s_iManagersStarted = 0;
    ek::RoutineHandle m_Playlist;
    bool m_bDucked = false;
};

}  // namespace keel
