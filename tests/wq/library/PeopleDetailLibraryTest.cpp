// The person detail: the helped picture with its middle 100 above the popup's origin, the name
// centred on its place, the description with the voice credit on a line of its own (except for
// person 29, whose credit follows the text), and a voice button that plays the person's voice,
// hidden when there is no credit.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/GameFixture.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/GameScene.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/PersonData.h"
#include "wq/game/PersonImage.h"
#include "wq/library/PeopleDetailLibrary.h"

using namespace wq;

namespace {

// Registers the detail over a plain base scene. The detail is a single object reused by every
// open(), so a test that shows several people also checks that nothing of the previous person
// stays behind.
class PeopleDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_shared<vesk::GameScene>();
        detail = std::make_shared<PeopleDetailLibrary>();
        vesk::SceneManager::registerScene(base);
        vesk::SceneManager::registerScene(detail);
        vesk::SceneManager::start<vesk::GameScene>({}, false);
    }
    // Starts the detail with a person's record and checks that it came to the top. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void open(int id) {
        vesk::SceneManager::start<PeopleDetailLibrary>(PersonData(id));
        game.runFrames(1);
        ASSERT_EQ(vesk::SceneManager::currentScene(), detail);
    }

    testsupport::GameFixture game;
    std::shared_ptr<vesk::GameScene> base;
    std::shared_ptr<PeopleDetailLibrary> detail;
};

TEST(PeopleDetailText, TheCreditFollowsTheDescriptionOnALineOfItsOwnExceptForPersonTwentyNine) {
    testsupport::GameFixture game;
    struct Case {
        int id;
        std::string description, credit;
        const char* why;
    };
    // Reads the person's text straight from the data, by variant, so the cases below pin down only
    // the credit and how it is joined on.
    const auto text = [](int id) {
        const PersonData p(id);
        return p.description.at(p.type);
    };
    const Case cases[] = {
        {PersonData::HOTOKE, text(1), "", "no credit, no line for it"},
        {PersonData::HAGE, text(2), "\nCV:合成音声 げんた", "one credit for the person"},
        {PersonData::KURUMAISU, text(8), "\nCV:合成音声 とめきち", "a group's credit by variant"},
        {PersonData::KURUMAISU_3, text(10), "\nCV:合成音声 こむぎ", "a group's credit by variant"},
        {PersonData::IENASI_2, text(7), "\nCV:合成音声 とめきち", "a group with one credit for both"},
        {PersonData::SATOSI_2, text(27), "\nCV:合成音声 げんた", "a description by variant too"},
        {PersonData::AGO, text(29), "CV:合成音声 とめきち", "straight after the last character"},
    };
    for (const Case& c : cases) EXPECT_EQ(PeopleDetailLibrary::describe(PersonData(c.id)), c.description + c.credit) << c.why;
    // If these two had the same text, the SATOSI_2 case above could not show that the variant
    // picks the description.
    EXPECT_NE(text(26), text(27));
}

TEST_F(PeopleDetailTest, ShowsTheHelpedFormWithItsMiddleAHundredAboveTheOrigin) {
    // Position and blind are checked before any opening, so they must already be in place once the
    // scene is registered.
    EXPECT_EQ(detail->x(), 240);
    EXPECT_EQ(detail->y(), 427);
    ASSERT_NE(detail->blind(), nullptr);
    EXPECT_DOUBLE_EQ(detail->blindAlpha(), PeopleDetailLibrary::BLIND_ALPHA);
    for (int id : {PersonData::HOTOKE, PersonData::KURUMAISU_3, PersonData::NINJA_2, PersonData::AGO}) {
        open(id);
        const PersonData data(id);
        EXPECT_EQ(detail->data()->id, id);
        EXPECT_EQ(detail->person().currentFrame(), data.frame2.at(static_cast<size_t>(data.type))) << id;
        // The bounds are taken in the popup's own coordinates, where its origin is 0. A picture 80
        // high with its top at -140, for example, has its middle at -140 + 40 = -100.
        const rt::Rect picture = detail->person().getBounds(detail.get());
        EXPECT_NEAR(picture.y + picture.height / 2, PeopleDetailLibrary::PICTURE_MIDDLE_Y, 1e-9) << id;

        const rt::TextField& name = detail->name();
        EXPECT_EQ(name.text(), data.name.at(data.type)) << id;
        // The middle of the name's box is cut to a whole number first, and only then is half the
        // text's height taken off. With a default y of 10, a box of 25 and a text of 20,
        // trunc(22.5) - 10 gives 12.
        EXPECT_DOUBLE_EQ(name.y(), std::trunc(detail->defaultNameY() + name.boxHeight() / 2) - name.textHeight() / 2) << id;
        EXPECT_EQ(detail->description().text(), PeopleDetailLibrary::describe(data)) << id;
        EXPECT_EQ(detail->voiceBtn().visible(), id != PersonData::HOTOKE) << id;
        // The detail is closed before the next person, so each round opens it from the base scene.
        detail->pop();
        game.runFrames(1);
    }
}

TEST_F(PeopleDetailTest, TheVoiceButtonPlaysThePersonsVoice) {
    // Voice 31 is played once just to get hold of its sound for the comparison. Voice 0 follows,
    // so that the match at the end has to come from the button and not from this first play.
    vesk::SoundSystem::playVoice(31);
    const auto voice31 = vesk::SoundSystem::getVoiceChannel()->sound();
    vesk::SoundSystem::playVoice(0);
    open(PersonData::HAGE);
    game.tapOn(detail->voiceBtn());
    game.runFrames(1);
    ASSERT_NE(vesk::SoundSystem::getVoiceChannel(), nullptr);
    EXPECT_EQ(vesk::SoundSystem::getVoiceChannel()->sound(), voice31) << "person 2 always says voice 31";
}

TEST_F(PeopleDetailTest, ATapBesideTheWindowClosesIt) {
    open(PersonData::HAGE);
    // A point near the top left corner, far from the popup's origin at (240, 427).
    game.tap(5, 20);
    game.runFrames(1);
    EXPECT_EQ(vesk::SceneManager::currentScene(), base);
}

TEST_F(PeopleDetailTest, StartsOnlyWithAPersonsRecord) {
    try {
        // The value is an int and not a PersonData, so start() must refuse it with a message that
        // names the scene's symbol.
        detail->start(std::any(9));
        FAIL() << "started with an int";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(PeopleDetailLibrary::SYMBOL), std::string::npos) << e.what();
    }
}

}  // namespace
