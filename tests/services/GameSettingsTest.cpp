// A settings file with bad values is put right key by key, never thrown away.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SettingsStore.h"
#include "platform/core/TempDir.h"
#include "services/GameSettings.h"

namespace keel {
namespace {

// One file mixes good values, numbers outside their range, a number where only 0 or 1 fits, and a
// text where a number belongs, so that correcting one key can be seen not to disturb the others.
TEST(GameSettings, BadValuesArePutRightKeyByKeyAndTheRestIsKept) {
    ek::test::TempDir dir;
    const auto file = dir.Write("settings.json", R"({"version":1,"values":{
        "Music":"loud", "Sound":7, "MusicVolume":150, "SoundVolume":-5,
        "InterfaceScale":95, "FrameRate":45, "Reminder":1, "ColourBlindPatterns":2,
        "Language":9, "Keys.LayDown":32, "Tut2Bon":1}})");
    ek::SettingsStore store(file);
    ASSERT_EQ(store.Load(), ek::SettingsStore::LoadResult::kLoaded);
    // Seven numbers are wrong: 7, 150, -5, 95, 45, 2 and 9. The text under "Music" does not add to
    // the count.
    EXPECT_EQ(settings::CorrectStoredSettings(store), 7);

    // A second store reads the file afresh, which shows that the corrections were written to disk
    // by the call itself.
    ek::SettingsStore kept(file);
    ASSERT_EQ(kept.Load(), ek::SettingsStore::LoadResult::kLoaded);
    struct Expected {
        const char* key;
        int value;  // -1: absent
    };
    // Volumes go to the nearer end of their range, 150 to 100 and -5 to 0. A language number that
    // does not exist is removed instead, so the key reads as absent. A key of another kind, such
    // as "Tut2Bon", stays as it was.
    for (const Expected& e : {Expected{"Music", -1},
                              {"Sound", 1},
                              {"MusicVolume", 100},
                              {"SoundVolume", 0},
                              {"InterfaceScale", 100},
                              {"FrameRate", 0},
                              {"Reminder", 1},
                              {"ColourBlindPatterns", 0},
                              {"Language", -1},
                              {"Keys.LayDown", 32},
                              {"Tut2Bon", 1}})
        EXPECT_EQ(kept.GetInt(e.key, -1), e.value) << e.key;
    // What is absent reads as its default.
    EXPECT_TRUE(settings::IsOn(kept, settings::kMusic, true));
    // Correcting settles in one pass: a file already put right must give no further corrections.
    EXPECT_EQ(settings::CorrectStoredSettings(kept), 0);
}

}  // namespace
}  // namespace keel
