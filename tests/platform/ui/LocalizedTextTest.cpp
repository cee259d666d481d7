/*
 * Checks that a localized label writes the current language's phrase, parameters filled in, into
 * the Text on its own object. The fixture writes the tables, picks English and binds the label to
 * its own Localization; each test then changes phrase, parameters, language or the object's state.
 * All but the destruction test read the result back from the Text, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "platform/core/TempDir.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"

namespace {

// Two small phrase tables in a folder of their own.
class LocalizedTextTest : public ::testing::Test {
  protected:
    LocalizedTextTest() {
        // The members already exist here, so the tables go into the folder localization was given,
        // before a language is chosen from it.
        dir.Write("English.json", R"({"Greeting": "Hello, {p1}!", "Progress": "{p1} of {p2}"})");
        // Russian has no Progress entry; FollowsTheLanguage relies on that gap.
        dir.Write("Russian.json", R"({"Greeting": "Привет, {p1}!"})");
        localization.SetCurrentLanguage("English");
        ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
        label = &ek::ui::CreateLocalizedText(canvas.gameObject(), "Label", {}, "");
        label->SetLocalization(&localization);
        text = label->gameObject().GetComponent<ek::Text>();
    }
    ek::test::TempDir dir;
    ek::Localization localization{dir.Path()};  // outlives the scene below
    ek::Scene scene{"test"};
    ek::LocalizedText* label = nullptr;
    ek::Text* text = nullptr;
};

TEST_F(LocalizedTextTest, RendersThePhraseWithItsParameters) {
    text->SetText("set by hand");
    label->SetPhrase("");
    EXPECT_EQ(text->GetText(), "set by hand") << "no phrase: the text is left alone";
    label->SetPhrase("Greeting");
    EXPECT_EQ(text->GetText(), "Hello, !");
    label->SetParam1("Anna");
    EXPECT_EQ(text->GetText(), "Hello, Anna!");
    label->Set("Progress", "3", "15");
    EXPECT_EQ(text->GetText(), "3 of 15");
    // The first value holds the second placeholder. Replacing {p1} and then {p2} over the whole
    // string would give "x of x".
    label->SetParams("{p2}", "x");
    EXPECT_EQ(text->GetText(), "{p2} of x") << "placeholders in parameters stay as they are";
}

TEST_F(LocalizedTextTest, FollowsTheLanguage) {
    label->Set("Greeting", "Anna");
    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(text->GetText(), "Привет, Anna!");
    label->SetPhrase("Progress");
    EXPECT_EQ(text->GetText(), "") << "a phrase the language lacks shows empty";

    label->SetPhrase("Greeting");
    label->gameObject().SetActive(false);
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(text->GetText(), "Привет, Anna!") << "hidden texts are not touched";
    label->gameObject().SetActive(true);
    EXPECT_EQ(text->GetText(), "Hello, Anna!") << "brought up to date when shown";
}

TEST_F(LocalizedTextTest, StopsListeningWhenDestroyed) {
    label->SetPhrase("Greeting");
    label->gameObject().Destroy();
    // Destroy() alone leaves the component in memory until the flush, so the language may change
    // only after it. From here on label and text dangle.
    scene.FlushDestroys();
    localization.SetCurrentLanguage("Russian");  // must not reach the deleted component
    SUCCEED();
}

}  // namespace
