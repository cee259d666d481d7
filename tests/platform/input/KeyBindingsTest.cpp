/*
 * Checks tables that tie named actions to keys or pad buttons, and how they pass through a
 * settings store. Bind changes one action or returns a message saying why not, Store writes the
 * choices, and Load reads them back into a table that starts with its defaults. Whatever the
 * stored entries hold, each action must end with a usable key of its own.
 */
#include <gtest/gtest.h>

#include "../core/TempDir.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/ControlBindings.h"

namespace ek {
namespace {

class KeyBindingsTest : public ::testing::Test {
  protected:
    static KeyBindings Make() {
        // Three actions with their default keys, then the keys kept back from binding. The
        // expected results in the tests rest on these values.
        return KeyBindings({{"Turn", Key::Q}, {"Back", Key::E}, {"Drop", Key::Space}},
                           {Key::Escape, Key::F11});
    }
    test::TempDir dir;
    // The path is built from dir, so dir must stay declared before settings.
    SettingsStore settings{dir / "settings.json"};
};

TEST_F(KeyBindingsTest, ChosenKeysSurviveASaveAndLoad) {
    KeyBindings keys = Make();
    // Bind returns an empty optional on success and the reason on refusal, so EXPECT_FALSE here
    // means the key was accepted.
    EXPECT_FALSE(keys.Bind("Turn", Key::A));
    EXPECT_FALSE(keys.Bind("Drop", Key::Enter));
    keys.Store(settings);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(settings.GetInt("Keys.Turn"), 'a');  // the layout's key code, not a position

    // A second store reads the file afresh, so the check covers what was written to disk, not what
    // the first store holds in memory.
    SettingsStore reread(dir / "settings.json");
    reread.Load();
    KeyBindings loaded = Make();
    loaded.Load(reread);
    EXPECT_EQ(loaded.KeyOf("Turn"), Key::A);
    EXPECT_EQ(loaded.KeyOf("Back"), Key::E);
    EXPECT_EQ(loaded.KeyOf("Drop"), Key::Enter);
}

TEST_F(KeyBindingsTest, AKeyAnotherActionHasOrTheWindowKeepsIsRefused) {
    KeyBindings keys = Make();
    const std::optional<std::string> taken = keys.Bind("Turn", Key::E);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "E already does Back; choose another key for Turn");
    // A refusal leaves both actions as they were; the key is neither moved nor swapped.
    EXPECT_EQ(keys.KeyOf("Turn"), Key::Q);
    EXPECT_EQ(keys.KeyOf("Back"), Key::E);

    // Three more refusals: a reserved key, no key at all, and an action the table does not have.
    EXPECT_TRUE(keys.Bind("Turn", Key::F11));
    EXPECT_TRUE(keys.Bind("Turn", Key::Unknown));
    EXPECT_TRUE(keys.Bind("Fly", Key::Z));
    EXPECT_FALSE(keys.Bind("Turn", Key::Q)) << "its own key again is fine";
    EXPECT_EQ(keys.KeyOf("Turn"), Key::Q);
}

TEST_F(KeyBindingsTest, DefaultsComeBack) {
    KeyBindings keys = Make();
    keys.Bind("Turn", Key::A);
    keys.RestoreDefaults();
    EXPECT_EQ(keys.KeyOf("Turn"), Key::Q);
}

TEST_F(KeyBindingsTest, AFileThatClashesOrNamesNoKeyKeepsEveryActionUsable) {
    // In the swap case, 'e' for Turn clashes with Back's default if entries are applied one at a
    // time, so the stored entries must be judged together. With 'x' stored twice, Turn gets X and
    // Back falls back to E. A space for Turn is refused because Drop, with no entry, keeps Space
    // by default.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, int32_t>> stored;
        Key turn, back, drop;
    } cases[] = {
        {"two actions swap keys",
         {{"Keys.Turn", 'e'}, {"Keys.Back", 'q'}},
         Key::E,
         Key::Q,
         Key::Space},
        {"the second of two on one key is refused",
         {{"Keys.Turn", 'x'}, {"Keys.Back", 'x'}},
         Key::X,
         Key::E,
         Key::Space},
        {"a key another action keeps by default", {{"Keys.Turn", ' '}}, Key::Q, Key::E, Key::Space},
        {"a reserved key", {{"Keys.Drop", 27}}, Key::Q, Key::E, Key::Space},
        {"no key the game knows", {{"Keys.Turn", 0x1F6A2}}, Key::Q, Key::E, Key::Space},
    };
    for (const auto& c : cases) {
        // Clears the entries of the case before, which would otherwise be loaded again.
        settings.DeleteAll();
        for (const auto& [entry, code] : c.stored) settings.SetInt(entry, code);
        KeyBindings keys = Make();
        keys.Load(settings);
        EXPECT_EQ(keys.KeyOf("Turn"), c.turn) << c.what;
        EXPECT_EQ(keys.KeyOf("Back"), c.back) << c.what;
        EXPECT_EQ(keys.KeyOf("Drop"), c.drop) << c.what;
    }
}

TEST_F(KeyBindingsTest, PadButtonsAreBoundTheSameWayUnderTheirOwnEntries) {
    PadBindings pad({{"Turn", PadButton::RightShoulder}, {"Drop", PadButton::X}}, {PadButton::A});
    // value_or turns a missing message into an empty string, so a binding wrongly accepted fails
    // the comparison instead of reading an empty optional.
    EXPECT_EQ(pad.Bind("Turn", PadButton::X).value_or(""),
              "X already does Drop; choose another button for Turn");
    EXPECT_EQ(pad.Bind("Turn", PadButton::A).value_or(""),
              "A is kept for the pad's cursor and back and cannot be bound");
    EXPECT_FALSE(pad.Bind("Turn", PadButton::Y));
    pad.Store(settings);
    EXPECT_EQ(settings.GetInt("Pad.Turn"), PadButtonCode(PadButton::Y));
    // Keys and pad buttons share action names and one store, so their entries need different
    // prefixes to stay apart.
    EXPECT_FALSE(settings.HasKey("Keys.Turn"));

    PadBindings loaded({{"Turn", PadButton::RightShoulder}, {"Drop", PadButton::X}},
                       {PadButton::A});
    loaded.Load(settings);
    EXPECT_EQ(loaded.KeyOf("Turn"), PadButton::Y);
    EXPECT_EQ(PadButtonFromName(PadButtonName(PadButton::DpadLeft)), PadButton::DpadLeft);
}

TEST(KeyCode, EveryKeyHasItsOwnCode) {
    // Index 0 is left out, as code 0 stands for Unknown. The round trip also proves the codes
    // distinct: of two keys sharing a code, one would come back as the other.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromCode(KeyCode(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyCode(Key::Q), 'q');
    EXPECT_EQ(KeyFromCode(0), Key::Unknown);
    EXPECT_EQ(KeyCapLabel(Key::Num5), "5");
}

}  // namespace
}  // namespace ek
