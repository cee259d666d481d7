/*
 * Checks that integer settings survive a save and a load, and that a bad file never costs the
 * player data. SetInt and DeleteKey work in memory, Save writes the file, and Load replaces the
 * memory with what the file holds. A file that cannot be used as a whole is renamed and kept,
 * while a single bad value is only skipped. Most tests therefore check both the load result and
 * the names left in the folder.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TempDir.h"
#include "platform/core/SettingsStore.h"

namespace ek {
namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir / "settings.json"; }

    // The one file moved aside for `reason`, or an empty path.
    std::filesystem::path MovedAside(const std::string& reason) const {
        // The end of the name is not fixed, so the file is found by its prefix.
        const std::string prefix = "settings.json." + reason + "-";
        for (const std::string& name : dir.Names()) {
            if (name.starts_with(prefix)) return dir / name;
        }
        return {};
    }

    test::TempDir dir;
};

TEST_F(SettingsStoreTest, SavedValuesComeBack) {
    SettingsStore store(File());
    store.SetInt("Music", 0);
    store.SetInt("Sound", 1);
    store.SetInt("Sound", 7);  // overwrites
    store.SetInt("Low", std::numeric_limits<int32_t>::min());
    store.SetInt("High", std::numeric_limits<int32_t>::max());
    store.SetInt("Gone", 3);
    store.DeleteKey("Gone");
    ASSERT_TRUE(store.Save());

    // A second store on the same path has only the file to go by, so its values prove what Save
    // wrote.
    SettingsStore loaded(File());
    ASSERT_EQ(loaded.Load(), SettingsStore::LoadResult::kLoaded);
    EXPECT_TRUE(loaded.HasKey("Music"));
    // The default 5 differs from the stored 0, so a stored zero cannot pass for a missing key.
    EXPECT_EQ(loaded.GetInt("Music", 5), 0);
    EXPECT_EQ(loaded.GetInt("Sound"), 7);
    EXPECT_EQ(loaded.GetInt("Low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(loaded.GetInt("High"), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(loaded.HasKey("Gone"));
    EXPECT_EQ(loaded.GetInt("Gone", -1), -1);

    loaded.DeleteAll();
    ASSERT_TRUE(loaded.Save());
    // Saving an empty store still writes a valid file, hence kLoaded and not kNoFile.
    SettingsStore reset(File());
    EXPECT_EQ(reset.Load(), SettingsStore::LoadResult::kLoaded);
    EXPECT_FALSE(reset.HasKey("Music"));
}

TEST_F(SettingsStoreTest, MissingFileMeansEmpty) {
    SettingsStore store(File());
    // Set before loading to show that Load clears old values even when there is no file to read.
    store.SetInt("Stale", 1);
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kNoFile);
    EXPECT_FALSE(store.HasKey("Stale"));
    EXPECT_EQ(store.GetInt("FirstLaunch", 1), 1);
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideIntactAndDefaultsAreUsed) {
    // Several of these are valid JSON with the wrong shape: a root that is not an object, a
    // version that is missing or is text, and values given as a list.
    const char* contents[] = {
        "",
        "{\"version\":1,\"values\":{\"Music\":0}",  // cut short
        "[1,2,3]",
        "\"text\"",
        "{\"values\":{\"Music\":0}}",
        "{\"version\":\"1\",\"values\":{}}",
        "{\"version\":1,\"values\":[0]}",
        "\xEF\xBB\xBF{\"version\":1,\"values\":{\"M\\u00fc\xFF\":0}}",  // invalid UTF-8
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // Each content gets its own folder, so the check for exactly one name sees only the file
        // moved aside in this round.
        test::TempDir fresh;
        const auto file = fresh.Write("settings.json", content);
        SettingsStore store(file);
        EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kMovedAside);
        EXPECT_FALSE(store.HasKey("Music"));
        EXPECT_FALSE(std::filesystem::exists(file));
        // This must stop the test on failure, because the next line dereferences begin(), which is
        // not allowed on an empty set.
        ASSERT_EQ(fresh.Names().size(), 1u);
        const std::string aside = *fresh.Names().begin();
        EXPECT_TRUE(aside.starts_with("settings.json.corrupt-")) << aside;
        EXPECT_EQ(test::ReadText(fresh / aside), content);

        store.SetInt("Music", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(test::ReadText(fresh / aside), content);  // the new file did not replace it
    }
}

TEST_F(SettingsStoreTest, NewerFormatIsKeptAsideAsUnsupported) {
    // The file is well formed and only its version is too high, so it gets a different name from a
    // corrupt one and can still be told apart later.
    const std::string content = R"({"version":2,"values":{"Music":0}})";
    dir.Write("settings.json", content);
    SettingsStore store(File());
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kMovedAside);
    EXPECT_EQ(test::ReadText(MovedAside("unsupported")), content);
}

TEST_F(SettingsStoreTest, WrongTypedValuesAreSkippedOneByOne) {
    dir.Write("settings.json", R"({"version":1,"values":{
        "Good":3, "Negative":-7, "Text":"1", "Fraction":1.5, "TooBig":2147483648,
        "TooSmall":-2147483649, "Flag":true, "Nothing":null, "List":[1]}})");
    SettingsStore store(File());
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kLoaded);
    EXPECT_EQ(store.GetInt("Good"), 3);
    EXPECT_EQ(store.GetInt("Negative"), -7);
    // 2147483648 and -2147483649 lie one step outside the int32_t range. Such values are dropped
    // rather than clamped, so HasKey is false and callers get their default.
    for (const char* key : {"Text", "Fraction", "TooBig", "TooSmall", "Flag", "Nothing", "List"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // Bad single values do not condemn the file: it stays in place under its own name.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, DeeplyNestedValueIsSkippedWithoutExhaustingTheStack) {
    // The text is valid JSON with 100000 lists inside each other. Reading it with one level of
    // recursion per list could overflow the stack, yet "Good" beside it must still load.
    const int depth = 100000;
    dir.Write("settings.json", R"({"version":1,"values":{"Good":3,"Deep":)" +
                                   std::string(depth, '[') + std::string(depth, ']') + "}}");
    SettingsStore store(File());
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kLoaded);
    EXPECT_EQ(store.GetInt("Good"), 3);
    EXPECT_FALSE(store.HasKey("Deep"));
}

TEST_F(SettingsStoreTest, UnwritableLocationMakesSaveFail) {
    dir.Write("blocker", "a file where a folder should be");
    SettingsStore store(dir / "blocker/settings.json");
    // A path that leads through a regular file counts as no file on loading; the trouble only
    // shows when saving.
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::kNoFile);
    store.SetInt("Music", 0);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("Music", 1), 0);  // the value in memory survives
}

TEST_F(SettingsStoreTest, SaveCreatesAMissingFolder) {
    // The folder "sub" does not exist yet, and Save has to create it before it can write.
    SettingsStore store(dir / "sub/settings.json");
    store.SetInt("Rate2", 1);
    ASSERT_TRUE(store.Save());
    SettingsStore loaded(dir / "sub/settings.json");
    loaded.Load();
    EXPECT_EQ(loaded.GetInt("Rate2"), 1);
}

}  // namespace
}  // namespace ek
