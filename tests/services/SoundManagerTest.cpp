// The music playlist, the two switches and the effects, heard through the silent audio that
// records what would have played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/NullAudio.h"
#include "platform/core/SettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuilders.h"
#include "services/InitToggleSound.h"
#include "services/SoundManager.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

namespace fs = std::filesystem;

// Runs the sound manager in a small scene with its two off switches and reads from the silent
// audio what would have been heard. Start builds the scene on a chosen asset folder, so stored
// choices and prepared files have to be in place before it is called. The switches are inverted:
// on means muted. Settings are checked through the file on disk, while pieces and effects are told
// apart by the file names of their clips. The three raw pointers belong to the scene and are null
// until Start has loaded it.
class SoundManagerTest : public ::testing::Test {
  protected:
    // A scene with a sound manager and the two off switches; `asset` holds "Music/" (and,
    // for the effects, "Sounds/").
    void Start(const fs::path& assets = EVENKEEL_AUDIO_DIR) {
        testsupport::EngineOptions options;
        options.assetDir = assets;
        ek::Engine& engine = harness_.StartEngine(options);
        engine.scenes().Register("Sound", [this](ek::Scene& scene) {
            // First: the switches show what it has read.
            manager_ = &scene.CreateObject(SoundManager::kObjectName).AddComponent<SoundManager>();
            ek::GameObject& canvas = ek::ui::CreateCanvas(scene, "Canvas").gameObject();
            for (bool effects : {false, true}) {
                ek::Toggle& toggle = ek::ui::CreateToggle(
                    canvas, effects ? "Sound" : "Music", ek::ui::Layout::Fill(), ek::ui::Plain(""));
                toggle.gameObject().AddComponent<InitToggleSound>().bTypeSound = effects;
                (effects ? soundSwitch_ : musicSwitch_) = &toggle;
            }
        });
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine.scenes().LoadNow("Sound"));
        engine.RunFrames(1);
    }

    // Has to be called before Start, so that the engine finds the value in the file when it comes
    // up.
    void StoreBeforeStart(const char* key, int value) {
        ek::SettingsStore store(harness_.DataDir() / "settings.json");
        store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
    }
    // Loads the file anew, so it proves that the choice was saved and not just held in memory. -1
    // stands for a missing key, which keeps it apart from a stored 0.
    int Stored(const char* key) {
        ek::SettingsStore store(harness_.DataDir() / "settings.json");
        store.Load();
        return store.GetInt(key, -1);
    }

    ek::NullAudio& Audio() { return harness_.Headless().SilentAudio(); }
    std::string Playing() { return Audio().ClipPath(Audio().CurrentMusic()).filename().string(); }
    std::vector<std::string> SoundsHeard() {
        std::vector<std::string> names;
        for (ek::ClipId clip : Audio().SoundsPlayed())
            names.push_back(Audio().ClipPath(clip).stem().string());
        return names;
    }
    // The pieces started while `seconds` go by, in order.
    std::vector<std::string> PiecesOver(double seconds) {
        std::vector<std::string> pieces{Playing()};
        const double end = harness_.engine().time().RealtimeSinceStartup() + seconds;
        while (harness_.engine().time().RealtimeSinceStartup() < end) {
            harness_.engine().Step();
            const std::string now = Playing();
            if (!now.empty() && now != pieces.back()) pieces.push_back(now);
            // A gap between two pieces reads as silence, not as a piece.
            if (now.empty() && !pieces.back().empty()) pieces.push_back(now);
        }
        // Also drops a blank first entry, which is there when nothing was playing at the start.
        std::erase(pieces, std::string());
        return pieces;
    }

    testsupport::GameHarness harness_;
    SoundManager* manager_ = nullptr;
    ek::Toggle* musicSwitch_ = nullptr;
    ek::Toggle* soundSwitch_ = nullptr;
};

TEST_F(SoundManagerTest, MusicPlaysWithoutAStoredChoiceAndStopsAtOnceWhenSwitchedOff) {
    Start();
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_FALSE(musicSwitch_->IsOn());  // the off switch shows music on
    EXPECT_NEAR(Audio().MusicVolume(), 0.7f, 1e-4f);

    // No frame runs between the switch and the checks, so the music has to stop within the call
    // itself.
    musicSwitch_->SetIsOn(true);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_FALSE(manager_->IsPlaylistRunning());
    EXPECT_EQ(Stored("Music"), 0);
    // Time enough for a playlist that was merely between pieces to start the next one.
    harness_.RunFor(5.0);
    EXPECT_FALSE(Audio().IsMusicPlaying());

    musicSwitch_->SetIsOn(false);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(Stored("Music"), 1);
}

TEST_F(SoundManagerTest, StoredSoundOffPlaysNoRepairSound) {
    StoreBeforeStart("Sound", 0);
    Start();
    EXPECT_TRUE(soundSwitch_->IsOn());
    SoundManager::PlayQuestBuy();
    SoundManager::Play(SoundEffect::Landing);
    EXPECT_TRUE(SoundsHeard().empty());

    soundSwitch_->SetIsOn(false);
    EXPECT_EQ(Stored("Sound"), 1);
    // Only these two are heard: the sounds asked for while the switch was on were dropped, not
    // kept for later.
    SoundManager::PlayQuestBuy();
    SoundManager::PlayMedal();
    EXPECT_EQ(SoundsHeard(), (std::vector<std::string>{"quest_buy", "medal"}));
}

TEST_F(SoundManagerTest, StoredMusicOffStartsSilent) {
    StoreBeforeStart("Music", 0);
    Start();
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_TRUE(musicSwitch_->IsOn());
}

TEST_F(SoundManagerTest, ThePlaylistNeverPlaysAPieceTwiceInARow) {
    Start(EVENKEEL_SHORT_AUDIO_DIR);
    // One-second pieces with two seconds between them.
    const std::vector<std::string> pieces = PiecesOver(90.0);
    // A piece and its gap take about 3 s, so 90 s hold around 30 pieces; 25 leaves some room. The
    // set below shows that each of the five gets its turn.
    ASSERT_GE(pieces.size(), 25u);
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_NE(pieces[i], pieces[i - 1]) << i;
    EXPECT_EQ(std::set<std::string>(pieces.begin(), pieces.end()).size(), 5u);
}

TEST_F(SoundManagerTest, APieceThatCannotBePlayedIsSkipped) {
    // The manager expects a "Music" folder inside the asset folder, so the pieces go there and
    // Start gets the parent.
    const fs::path music = harness_.Dir() / "audio" / "Music";
    fs::create_directories(music);
    for (int n : {1, 3, 5})
        fs::copy_file(fs::path(EVENKEEL_SHORT_AUDIO_DIR) / "Music" / (std::to_string(n) + ".ogg"),
                      music / (std::to_string(n) + ".ogg"));
    std::ofstream(music / "2.ogg") << "not a sound";  // 4 is missing altogether
    Start(harness_.Dir() / "audio");
    const std::vector<std::string> pieces = PiecesOver(40.0);
    // 40 s at about 3 s a piece give some 13 pieces. Waiting out a full turn for an unplayable one
    // would push the count towards the lower bound.
    ASSERT_GE(pieces.size(), 10u);
    EXPECT_EQ(std::set<std::string>(pieces.begin(), pieces.end()),
              (std::set<std::string>{"1.ogg", "3.ogg", "5.ogg"}));
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_NE(pieces[i], pieces[i - 1]) << i;
}

// An install whose music folder is empty and whose effects are missing plays silently.
TEST_F(SoundManagerTest, WithNoMusicAtAllTheGamePlaysSilently) {
    fs::create_directories(harness_.Dir() / "empty" / "Music");
    // The folder exists but holds no pieces, so the playlist has to give up instead of searching
    // on for one it can play.
    Start(harness_.Dir() / "empty");
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_FALSE(manager_->IsPlaylistRunning());
    SoundManager::Play(SoundEffect::Click);  // no effects either: nothing, no crash
    EXPECT_TRUE(SoundsHeard().empty());
}

TEST_F(SoundManagerTest, TheMusicDucksUnderTheHornAndComesBack) {
    Start();
    // The volume is set in percent, and the audio gets it as a fraction: 50 becomes 0.5.
    manager_->SetMusicVolume(50);
    EXPECT_NEAR(Audio().MusicVolume(), 0.5f, 1e-4f);
    SoundManager::Play(SoundEffect::HornLeaving);
    // Ducking multiplies the player's volume instead of replacing it, so a quiet setting stays
    // quieter under the horn as well.
    EXPECT_NEAR(Audio().MusicVolume(), 0.5f * SoundManager::kDuckedMusic, 1e-4f);
    harness_.RunFor(2.5);  // the horn is 2 s long
    EXPECT_NEAR(Audio().MusicVolume(), 0.5f, 1e-4f);
    EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"horn_leaving"});
    // Checked after the horn, so it also shows that the ducked level never replaced the stored
    // choice.
    EXPECT_EQ(Stored("MusicVolume"), 50);
}

}  // namespace
}  // namespace keel
