/*
 * Checks a picker that draws keys at random in proportion to their weights, with or without
 * removing them. The fixture holds two drawable keys and one of weight 0, which counts as present
 * but is never drawn. Misuse and draws with nothing to pick must throw and leave the contents as
 * they were. Randomness comes from a generator passed to each draw, so equal seeds and equal
 * contents give equal results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/random/WeightedPicker.h"

namespace ek {
namespace {

using Picker = WeightedPicker<std::string>;

class WeightedPickerTest : public ::testing::Test {
  protected:
    WeightedPickerTest() {
        picker.Add("objects/obj1", 5);
        picker.Add("objects/obj2x2", 3);
        picker.Add("objects/objStar", 0);
    }
    Picker picker;
    Random random{1234};
};

TEST_F(WeightedPickerTest, QueriesAndChanges) {
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_TRUE(picker.Has("objects/objStar"));
    EXPECT_FALSE(picker.Has("objects/objP"));
    EXPECT_EQ(picker.GetWeight("objects/obj2x2"), 3);
    picker.SetWeight("objects/obj2x2", 0);
    EXPECT_EQ(picker.GetWeight("objects/obj2x2"), 0);
    EXPECT_TRUE(picker.Remove("objects/obj1"));
    // Removing a key that is not there returns false, while reading or setting its weight throws.
    EXPECT_FALSE(picker.Remove("objects/obj1"));
    EXPECT_EQ(picker.Count(), 2);
    picker.Clear();
    EXPECT_EQ(picker.Count(), 0);
}

TEST_F(WeightedPickerTest, MisuseFailsAndChangesNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"add negative", [&] { picker.Add("objects/objP", -1); }},
        {"add present", [&] { picker.Add("objects/obj1", 2); }},
        {"set negative", [&] { picker.SetWeight("objects/obj1", -4); }},
        {"set missing", [&] { picker.SetWeight("objects/objP", 1); }},
        {"get missing", [&] { picker.GetWeight("objects/objP"); }},
    };
    for (const auto& [name, misuse] : misuses) {
        EXPECT_THROW(misuse(), WeightedPickerError) << name;
        // The same picker serves every row, so a misuse that left a trace would also spoil the
        // rows after it.
        EXPECT_EQ(picker.Count(), 3) << name;
        EXPECT_EQ(picker.GetWeight("objects/obj1"), 5) << name;
        EXPECT_FALSE(picker.Has("objects/objP")) << name;
    }
}

TEST_F(WeightedPickerTest, FailureMessagesNameTheKey) {
    try {
        picker.GetWeight("objects/objP");
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        // Catching std::runtime_error also checks that the picker's error can be handled as one;
        // the key must appear in quotes.
        EXPECT_NE(std::string(error.what()).find("\"objects/objP\""), std::string::npos)
            << error.what();
    }
}

TEST_F(WeightedPickerTest, NothingToDrawIsAFailure) {
    picker.SetWeight("objects/obj1", 0);
    picker.SetWeight("objects/obj2x2", 0);
    // There are two ways to have nothing to draw: keys that all weigh 0, here, and no keys at all,
    // below.
    EXPECT_THROW(picker.Draw(random), WeightedPickerError);
    EXPECT_THROW(picker.DrawAndRemove(random), WeightedPickerError);
    EXPECT_EQ(picker.Count(), 3);

    picker.Clear();
    EXPECT_THROW(picker.Draw(random), WeightedPickerError);
    EXPECT_THROW(picker.DrawAndRemove(random), WeightedPickerError);
}

TEST_F(WeightedPickerTest, DrawsFollowTheWeightsAndSkipWeightZero) {
    std::map<std::string, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[picker.Draw(random)];
    // count() is used because operator[] would insert the missing key.
    EXPECT_EQ(counts.count("objects/objStar"), 0u);
    // The weights add up to 8, so 8000 draws should give 5000 and 3000; the standard deviation is
    // about 43, well inside 200.
    EXPECT_NEAR(counts["objects/obj1"], 5000, 200);
    EXPECT_NEAR(counts["objects/obj2x2"], 3000, 200);
    EXPECT_EQ(picker.Count(), 3);
}

TEST_F(WeightedPickerTest, DrawAndRemoveTakesEachDrawableKeyOnce) {
    WeightedPicker<int> ids;
    for (int id = 1; id <= 12; ++id) ids.Add(id, id % 4);  // ids 4, 8, 12 weigh 0
    std::set<int> drawn;
    // insert().second is false for a repeated key, so this fails if a removed key is drawn again.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(drawn.insert(ids.DrawAndRemove(random)).second);
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
    EXPECT_EQ(ids.Count(), 3);  // the weight-0 keys stay
    EXPECT_THROW(ids.DrawAndRemove(random), WeightedPickerError);
    // A key left at weight 0 becomes drawable once it is given a weight, so three more draws empty
    // the picker.
    for (int id : {4, 8, 12}) ids.SetWeight(id, 1);
    for (int i = 0; i < 3; ++i) ids.DrawAndRemove(random);
    EXPECT_EQ(ids.Count(), 0);
}

TEST_F(WeightedPickerTest, SeededDrawsAreReproducible) {
    // The copy has to keep its own contents, since both pickers are changed separately below.
    Picker copy = picker;
    Random a(99), b(99);
    std::vector<std::string> first, second;
    for (int i = 0; i < 50; ++i) {
        first.push_back(picker.Draw(a));
        second.push_back(copy.Draw(b));
    }
    EXPECT_EQ(first, second);
    first.clear();
    second.clear();
    picker.Add("objects/objP", 2);
    copy.Add("objects/objP", 2);
    // Stopping at one key matters: another draw would find only weight 0 and throw.
    while (picker.Count() > 1) {  // until only the weight-0 key is left
        first.push_back(picker.DrawAndRemove(a));
        second.push_back(copy.DrawAndRemove(b));
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace ek
