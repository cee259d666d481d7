/*
 * Drives the game's music and sound effects through the engine's audio, with the switches and
 * volumes kept in the settings store. Music is one coroutine that draws a piece, starts it and
 * sleeps until it is due to end, so stopping the music means ending both the coroutine and the
 * sound. Effects enter through a static call, pass the sound switch and reach the manager
 * registered last, which loads each clip on first use. Both horns also lower the music for their
 * own length.
 */
#include "services/SoundManager.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/audio/AudioFolder.h"
#include "platform/core/SettingsStore.h"
#include "services/GameSettings.h"

namespace keel {

namespace {

// Names the pending call that raises the music again, so that a later horn can cancel it.
constexpr const char* kUnduck = "SoundManager.Unduck";
// Draws a piece at most this often before taking the first that is allowed.
constexpr int kMaxDraws = 64;
constexpr uint64_t kShuffleSeedOffset = 0x5EA5;

std::filesystem::path PieceFile(const std::filesystem::path& folder, int number) {
    return folder / "Music" / (std::to_string(number) + ".ogg");
}

}  // namespace

void SoundManager::Start() {
    s_SoundManager = this;
    // Each scene's playlist its own order, the same for the same seed.
    m_Shuffle.Reseed(engine().random().Seed() + kShuffleSeedOffset + s_iManagersStarted++);
    m_AudioFolder = ek::FindAudioFolder(engine().Config().assetDir);
    const ek::SettingsStore& store = engine().settings();
    s_bSound = settings::IsOn(store, settings::kSound, true);
    s_bMusic = settings::IsOn(store, settings::kMusic, true);
    // The volumes go to the audio before the playlist starts, so the first piece does not begin at
    // another level.
    ApplyMusicVolume();
    ApplySoundVolume();
    if (s_bMusic) PlayMusic();
}

void SoundManager::OnDestroy() {
    // When the next scene's manager has already registered itself, this one must leave alone the
    // music that now belongs to it.
    if (s_SoundManager.Get() != this) return;
    // The music belongs to the scene that plays it.
    engine().audio().StopMusic();
    s_SoundManager.Reset();
}

// ---- music ----

void SoundManager::PlayMusic() {
    // Ends a running playlist first; otherwise two coroutines would each start pieces over the
    // other.
    StopPlayMusic();
    std::error_code error;
    if (!std::filesystem::is_directory(m_AudioFolder / "Music", error)) {
        // Said once a run: every scene's manager would find the same.
        static bool told = false;
        if (!std::exchange(told, true))
            spdlog::error("SoundManager: there is no music in {}; the game plays without it",
                          m_AudioFolder.string());
        return;
    }
    m_Playlist = engine().scheduler().StartRoutine(*this, Playlist());
}

void SoundManager::StopPlayMusic() {
    if (m_Playlist) engine().scheduler().StopRoutine(m_Playlist);
    m_Playlist = {};
    engine().audio().StopMusic();
}

bool SoundManager::IsPlaylistRunning() const {
    return m_Playlist && engine().scheduler().IsRunning(m_Playlist);
}

// A failed piece is struck out and another drawn without a pause, so the loop ends after at most
// five failures. The struck-out numbers outlast a stop and restart of the music in this manager.
ek::Routine SoundManager::Playlist() {
    for (;;) {
        const int number = DrawNextPiece();
        if (number == 0) {
            spdlog::error("SoundManager: no music piece can be played; the music stays silent");
            co_return;
        }
        const std::optional<float> length = StartPiece(number);
        if (!length) {
            m_FailedPieces.insert(number);
            continue;
        }
        iPrevClip = number;
        // Nothing signals the end of a piece; the wait stands in for it. A piece of 90 seconds
        // brings the next draw after 92.
        co_await ek::WaitForSecondsRealtime(*length + kPauseBetweenPieces);
    }
}

// Draws until a number fits: with piece 3 played last and piece 5 failed, a 3 or 5 is thrown away
// and 1, 2 or 4 is taken.
int SoundManager::DrawNextPiece() {
    std::set<int> playable;
    for (int n = 1; n <= s_iCountClips; ++n)
        if (!m_FailedPieces.contains(n)) playable.insert(n);
    if (playable.empty()) return 0;
    if (playable.size() == 1) return *playable.begin();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int number = m_Shuffle.Range(1, s_iCountClips + 1);
        if (number != iPrevClip && playable.contains(number)) return number;
    }
    // At least two pieces are playable here, so the lowest one that differs from the last is
    // found.
    for (int number : playable)
        if (number != iPrevClip) return number;
    return *playable.begin();
}

std::optional<float> SoundManager::StartPiece(int number) {
    ek::IAudio& audio = engine().audio();
    const ek::ClipId clip = audio.LoadClip(PieceFile(m_AudioFolder, number));
    if (clip.Valid()) audio.PlayMusic(clip, false);
    const float length = clip.Valid() ? audio.ClipLength(clip) : 0.0f;
    // A length of zero counts as failure, since the playlist would otherwise move on after the
    // pause alone.
    if (clip.Valid() && audio.IsMusicPlaying() && length > 0.0f) return length;
    spdlog::error("SoundManager: Music/{} cannot be played; the playlist goes on without it",
                  number);
    audio.StopMusic();
    return std::nullopt;
}

// ---- the switches and volumes ----

void SoundManager::OnCheckBackgroundMusic(bool bChecked) {
    ek::SettingsStore& store = engine().settings();
    // Acts only on a real change: repeating the current state neither restarts the playlist nor
    // writes the settings.
    if (bChecked && s_bMusic) {
        s_bMusic = false;
        StopPlayMusic();
        store.SetInt(settings::kMusic, 0);
    } else if (!bChecked && !s_bMusic) {
        s_bMusic = true;
        PlayMusic();
        store.SetInt(settings::kMusic, 1);
    } else {
        return;
    }
    store.Save();
}

void SoundManager::OnCheckSound(bool bChecked) {
    // Takes effect with the next call of Play; an effect already sounding is not cut off.
    s_bSound = !bChecked;
    ek::SettingsStore& store = engine().settings();
    store.SetInt(settings::kSound, s_bSound ? 1 : 0);
    store.Save();
}

void SoundManager::SetMusicVolume(int percent) {
    ek::SettingsStore& store = engine().settings();
    store.SetInt(settings::kMusicVolume, std::clamp(percent, 0, 100));
    store.Save();
    // Must follow the store, because the volume is read back from the settings.
    ApplyMusicVolume();
}

void SoundManager::SetSoundVolume(int percent) {
    ek::SettingsStore& store = engine().settings();
    store.SetInt(settings::kSoundVolume, std::clamp(percent, 0, 100));
    store.Save();
    ApplySoundVolume();
}

void SoundManager::ApplyMusicVolume() {
    const float volume = static_cast<float>(settings::MusicVolume(engine().settings())) / 100.0f;
    // Worked out afresh from the stored percentage, so a volume changed during a horn stays
    // ducked: 50 percent gives 0.5 * 0.3 = 0.15.
    engine().audio().SetMusicVolume(m_bDucked ? volume * kDuckedMusic : volume);
}

void SoundManager::ApplySoundVolume() {
    engine().audio().SetSoundVolume(static_cast<float>(settings::SoundVolume(engine().settings())) /
                                    100.0f);
}

// ---- effects ----

void SoundManager::PlayQuestBuy() {
    Play(SoundEffect::QuestBuy);
}

void SoundManager::PlayMedal() {
    Play(SoundEffect::Medal);
}

void SoundManager::Play(SoundEffect effect) {
    SoundManager* manager = s_SoundManager.Get();
    if (manager && s_bSound) manager->PlayEffect(effect);
}

ek::ClipId SoundManager::EffectClip(SoundEffect effect) {
    // An empty entry means not looked up yet; a filled one may still hold an invalid clip, which
    // keeps a failed load from being repeated. The index relies on the enumerators running from
    // zero without gaps.
    std::optional<ek::ClipId>& clip = m_Effects[static_cast<size_t>(effect)];
    if (clip) return *clip;
    const std::filesystem::path sounds = m_AudioFolder / "Sounds";
    std::error_code error;
    if (std::filesystem::is_directory(sounds, error)) {
        // Loaded once: a missing file is logged once, then stays silent.
        clip = engine().audio().LoadClip(sounds / (std::string(NameOf(effect)) + ".wav"));
        return *clip;
    }
    static bool told = false;
    if (!std::exchange(told, true))
        spdlog::error("SoundManager: there are no sound effects in {}; the game plays without them",
                      m_AudioFolder.string());
    clip = ek::ClipId{};
    return *clip;
}

void SoundManager::PlayEffect(SoundEffect effect) {
    const ek::ClipId clip = EffectClip(effect);
    if (!clip.Valid()) return;
    ek::IAudio& audio = engine().audio();
    audio.PlaySound(clip);
    if (effect == SoundEffect::HornLeaving || effect == SoundEffect::HornArriving)
        Duck(audio.ClipLength(clip));
}

void SoundManager::Duck(float seconds) {
    m_bDucked = true;
    ApplyMusicVolume();
    // A second horn replaces the first one's timer. With horns of 3 seconds at 0 and 2, the music
    // rises at 5, not at 3 in the middle of the second.
    engine().scheduler().CancelInvoke(*this, kUnduck);
    engine().scheduler().Invoke(
        *this, kUnduck, seconds,
        [this] {
            m_bDucked = false;
            ApplyMusicVolume();
        },
        ek::Clock::Unscaled);
}

}  // namespace keel
