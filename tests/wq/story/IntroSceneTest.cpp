/*
 * Runs the story scene frame by frame on top of a base scene and checks typing, taps, the choice,
 * sounds, flags and the scene changes. StoryRun registers the scenes and holds the steps; a test
 * calls launch, then passOpeningFade, then tapUntilSerif to reach an entry, and acts from there.
 * Expected text is read from IntroTextData, the same data the story plays, so the tests mostly fix
 * entry numbers rather than wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "../../support/GameFixture.h"
#include "IntroTextData.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/EventFlagManager.h"
#include "wq/gacha/Title.h"
#include "wq/game/Baba.h"
#include "wq/story/ChoicesWindow.h"
#include "wq/story/ImageScene.h"
#include "wq/story/IntroScene.h"

using namespace wq;
using vesk::SceneManager;
using vesk::SoundSystem;
namespace fs = std::filesystem;

namespace {

// Anywhere on the text window: the story takes taps on the whole screen.
constexpr double kTapX = 240, kTapY = 680;
// The choice buttons in stage coordinates (the panel at (0, 32) in the scene at (240, 427)).
constexpr double kButton1Y = 427 + 32 - 42, kButton2Y = 427 + 32 + 38;

// The launch as the game does it: a base scene and the story are both started through the
// bus, so the base scene is at the bottom and the story on top. Time runs frame by frame.
struct StoryRun : testsupport::GameFixture {
    // Without the counter no scene of the run builds a shopkeeper.
    explicit StoryRun(bool withCounter = true) {
        image = std::make_shared<ImageScene>();
        story = std::make_shared<IntroScene>();
        SceneManager::registerScene(image);
        if (withCounter) {
            title = std::make_shared<Title>();
            SceneManager::registerScene(title);
        }
        SceneManager::registerScene(story);
        // The sounds the story should play, to recognise their channels.
        SoundSystem::playSE(IntroScene::TAP_SE);
        // Sounds are recognised by pointer, not by name, so each one is played once here just to
        // get hold of its object. The channels from these plays stay current, which is why later
        // checks also compare with the channel seen before the action.
        tapSound = SoundSystem::getSEChannel()->sound();
        SoundSystem::playVoice(55);
        voice55 = SoundSystem::getVoiceChannel()->sound();
        SoundSystem::getVoiceChannel()->stop();
    }

    template <class Base>
    void launch(int script) {
        SceneManager::start<Base>();
        SceneManager::start<IntroScene>(script);
        runFrames(1);
    }
    // Runs until the opening fade has cleared and the first line is typing.
    void passOpeningFade() {
        runUntil([&] { return story->mode() != IntroScene::MODE_NONE; }, 3);
        // A failed ASSERT leaves just this helper, and the calling test goes on after it, so the
        // failure reported first is the one to look at.
        ASSERT_EQ(story->mode(), IntroScene::MODE_MES);
    }
    void tapAt(double x, double y) {
        tap(x, y);
        runFrames(1);
    }
    void tapScreen() { tapAt(kTapX, kTapY); }
    // Two taps per line (complete, then advance) until the story is about to fetch `serif`.
    void tapUntilSerif(int serif) {
        for (int i = 0; i < 200 && story->serif() < serif; ++i) {
            if (story->mode() == IntroScene::MODE_MES)
                tapScreen();
            else
                runFrames(1);
        }
        ASSERT_EQ(story->serif(), serif);
    }
    // Runs until the story is off the stack (the end flash pops it at full black).
    void runUntilPopped() {
        runUntil([&] { return SceneManager::currentScene() != story; }, 3);
    }
    bool tapSoundPlayedSince(const std::shared_ptr<rt::SoundChannel>& before) {
        // Both halves are needed: the constructor has already played the tap sound, so the sound
        // alone could be the old one, and a new channel alone could carry another effect.
        auto now = SoundSystem::getSEChannel();
        return now != before && now->sound() == tapSound;
    }
    void snapshot(const std::string& name) {
        const fs::path dir = fs::path(MUNYARI_TEST_OUTPUT_DIR) / "story";
        fs::create_directories(dir);
        auto picture = rt::Renderer::snapshot(runtime.stage(), 480, 854, rt::Matrix{}, 0xFFF6EEDC);
        picture->writePng((dir / (name + ".png")).string());
    }

    std::shared_ptr<ImageScene> image;
    std::shared_ptr<Title> title;
    std::shared_ptr<IntroScene> story;
    std::shared_ptr<const rt::Sound> tapSound, voice55;
};

class StoryTest : public ::testing::Test, public StoryRun {};

// A copy of the shipped content whose script 1 opens with a line of exactly 50 characters.
class TypingTest : public StoryTest {
protected:
    // The scenes exist by now, since StoryRun is built with the fixture object and SetUp runs
    // after that. The copy must be in place before launch starts the script.
    void SetUp() override {
        const fs::path shipped = fs::path(MUNYARI_ASSET_DIR) / "data";
        const fs::path data = fs::path(platform.userDataDir()) / "content";
        fs::create_directories(data);
        for (const auto& f : fs::directory_iterator(shipped)) fs::copy_file(f.path(), data / f.path().filename());
        nlohmann::json stories = nlohmann::json::parse(std::ifstream(data / "stories.json"));
        std::string line;
        // Each of these characters takes three bytes in UTF-8, so the line is 150 bytes long while
        // the field has to count 50.
        for (int i = 0; i < 50; ++i) line += "あ";
        stories["scripts"][1]["entries"][0]["mes"] = line;
        std::ofstream(data / "stories.json") << stories.dump();
        ContentFile::setDataDirectory(data.string());
    }
    // The directory is a static setting that outlives the test, so without this later tests would
    // read the altered copy.
    void TearDown() override { ContentFile::setDataDirectory(std::string(MUNYARI_ASSET_DIR) + "/data"); }
};

}  // namespace

TEST_F(TypingTest, AFiftyCharacterLineTypesEvenlyOverFourSeconds) {
    launch<Title>(1);
    passOpeningFade();
    const double start = nowMs();
    auto& field = story->textField();
    ASSERT_EQ(field.length(), 50);
    EXPECT_FALSE(story->pageSkip().visible());
    runSeconds(2);
    // 50 characters in 4000 ms is 80 ms each, so 2000 ms gives 25; the margin of 1 allows for time
    // moving in whole frames.
    EXPECT_NEAR(field.visibleLength(), 25, 1) << "linear: half the line after half the time";
    while (story->isTyping() && nowMs() - start < 10000) runFrames(1);
    EXPECT_GE(nowMs() - start, 4000);
    EXPECT_LT(nowMs() - start, 4000 + 1000.0 / runtime.stage().frameRate())
        << "done in the first frame at or after 4 s";
    EXPECT_TRUE(story->pageSkip().visible());
    // -1 means no limit on the shown characters, so a finished line does not report 50.
    EXPECT_EQ(field.visibleLength(), -1);
}

TEST_F(StoryTest, ATapCompletesTheLineSilentlyAndTheNextAdvancesWithEffectZero) {
    launch<Title>(1);
    passOpeningFade();
    runFrames(3);
    ASSERT_TRUE(story->isTyping());
    auto before = SoundSystem::getSEChannel();
    tapScreen();
    EXPECT_FALSE(story->isTyping());
    EXPECT_EQ(story->textField().visibleLength(), -1) << "the whole line shows";
    EXPECT_TRUE(story->pageSkip().visible());
    EXPECT_EQ(SoundSystem::getSEChannel(), before) << "completing makes no sound";
    EXPECT_EQ(story->serif(), 2);

    tapScreen();
    EXPECT_TRUE(tapSoundPlayedSince(before));
    EXPECT_EQ(story->serif(), 3);
    EXPECT_EQ(story->textField().text(), *IntroTextData::getData(1, 2).mes);
    EXPECT_TRUE(story->isTyping());
    EXPECT_FALSE(story->pageSkip().visible());
}

TEST(StoryTaps, TapsChangeNothingDuringTheFadeTheChoiceAndAfterTheEnd) {
    struct Case {
        int script;
        int untilSerif;  // 0: stay in the opening fade
        int mode;
        const char* why;
    };
    // Because serif() runs one ahead, 6 means entry 5, the choice, has been fetched, and 4 means
    // entry 3, the end, has been. The first case stays in the fade, so its cursor must still be at
    // the starting 1.
    const Case cases[] = {
        {1, 0, IntroScene::MODE_NONE, "the opening fade"},
        {20, 6, IntroScene::MODE_SELECT, "the choice panel is shown"},
        {17, 4, IntroScene::MODE_NONE, "after the end entry"},
    };
    for (const auto& c : cases) {
        // A run per case: it is destroyed at the end of the loop body, so no case starts on the
        // scenes of the one before.
        StoryRun run;
        run.launch<Title>(c.script);
        if (c.untilSerif) {
            run.passOpeningFade();
            run.tapUntilSerif(c.untilSerif);
        }
        ASSERT_EQ(run.story->mode(), c.mode) << c.why;
        auto before = SoundSystem::getSEChannel();
        const std::string text = run.story->textField().text();
        for (int i = 0; i < 3; ++i) run.tapScreen();
        EXPECT_EQ(run.story->serif(), c.untilSerif ? c.untilSerif : 1) << c.why;
        EXPECT_EQ(run.story->mode(), c.mode) << c.why;
        EXPECT_EQ(run.story->textField().text(), text) << c.why;
        EXPECT_EQ(SoundSystem::getSEChannel(), before) << c.why;
    }
}

TEST_F(StoryTest, TheOpeningStorySwapsTheStreetForTheCounterAndSetsIntroAtItsEnd) {
    launch<ImageScene>(0);
    ASSERT_EQ(SceneManager::stack().size(), 2u);
    EXPECT_EQ(SceneManager::stack().front(), image);
    EXPECT_EQ(SoundSystem::playingBGMID(), 0) << "the opening story's own music";
    passOpeningFade();
    tapUntilSerif(8);
    ASSERT_FALSE(IntroTextData::getData(0, 7).mes) << "entry 7 changes the stage";
    EXPECT_EQ(story->mode(), IntroScene::MODE_NONE);
    // The two waits close in on the swap: after 0.9 s the street must still be the base, after 1.1
    // s the counter must be, so the swap has to fall between them. Another second, 2.1 s in all,
    // has to be enough for the screen to clear.
    runSeconds(0.9);
    EXPECT_EQ(SceneManager::stack().front(), image) << "not before full black";
    runSeconds(0.2);
    EXPECT_EQ(SceneManager::stack().front(), title) << "the counter is the base at full black";
    EXPECT_TRUE(title->paused()) << "under the story";
    EXPECT_EQ(SceneManager::currentScene(), story);
    EXPECT_EQ(story->textField().text(), "");
    EXPECT_EQ(story->mode(), IntroScene::MODE_NONE) << "taps wait for the screen to clear";
    runSeconds(1);
    EXPECT_EQ(story->mode(), IntroScene::MODE_MES) << "line 8 once the screen has cleared";
    EXPECT_EQ(story->textField().text(), *IntroTextData::getData(0, 8).mes);

    tapUntilSerif(15);
    // At 15, entry 14 is the last one fetched; the flag is set by fetching entry 15, not by the
    // later pop of the scene.
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::INTRO));
    tapUntilSerif(16);
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::INTRO));
    EXPECT_EQ(SceneManager::currentScene(), story) << "the story stays until full black";
    runUntilPopped();
    EXPECT_EQ(SceneManager::currentScene(), title);
    EXPECT_EQ(SceneManager::stack().size(), 1u);
    EXPECT_FALSE(title->paused());
}

TEST_F(StoryTest, OtherScriptsPlayTheQuietCounterMusicAndLeaveIntroAsItWas) {
    launch<Title>(17);
    EXPECT_EQ(SoundSystem::playingBGMID(), 4) << "music kind 1";
    passOpeningFade();
    tapUntilSerif(4);
    runUntilPopped();
    EXPECT_EQ(SceneManager::currentScene(), title);
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::INTRO));
}

TEST_F(StoryTest, TheReviewChoiceThanksWithVoice55ThenOpensTheReviewPage) {
    // The address checked below carries the iOS app id, so the device has to be set before the
    // story opens the page.
    platform.setDevice({"Apple iOS", "", "phone", "1"});
    launch<Title>(20);
    passOpeningFade();
    tapUntilSerif(6);
    ASSERT_EQ(story->mode(), IntroScene::MODE_SELECT);
    EXPECT_TRUE(story->choices().visible());
    EXPECT_EQ(story->choices().mes1().text(), *IntroTextData::getData(20, 5).mes1);
    EXPECT_EQ(story->choices().mes2().text(), *IntroTextData::getData(20, 5).mes2);

    auto before = SoundSystem::getSEChannel();
    tapAt(240, kButton1Y);
    EXPECT_TRUE(tapSoundPlayedSince(before));
    EXPECT_FALSE(story->choices().visible());
    EXPECT_EQ(story->selectMode(), 1);
    EXPECT_EQ(story->textField().text(), *IntroTextData::getData(20, 6, 1).mes) << "branch 1";
    EXPECT_TRUE(story->isTyping()) << "the button's tap is not also a tap on the story";

    // The constructor left a voice 55 channel behind, so the sound check below would pass without
    // any new voice; a changed channel is what shows that one was played.
    const auto voiceBefore = SoundSystem::getVoiceChannel();
    tapUntilSerif(8);
    EXPECT_NE(SoundSystem::getVoiceChannel(), voiceBefore) << "a voice plays with line 7";
    EXPECT_EQ(SoundSystem::getVoiceChannel()->sound(), voice55);
    EXPECT_TRUE(platform.openedUrls().empty());
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::REVIEW));
    tapUntilSerif(9);
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_NE(platform.openedUrls()[0].find("viewContentsUserReviews?id=" + std::string(Config::IOS_APP_ID)),
              std::string::npos)
        << platform.openedUrls()[0];
    EXPECT_TRUE(EventFlagManager::getFlag(EventFlagManager::REVIEW));
    runUntilPopped();
    EXPECT_EQ(SceneManager::currentScene(), title);
}

TEST_F(StoryTest, RefusingTheReviewOpensNoPage) {
    platform.setDevice({"Apple iOS", "", "phone", "1"});
    launch<Title>(20);
    passOpeningFade();
    tapUntilSerif(6);
    const auto voiceBefore = SoundSystem::getVoiceChannel();
    tapAt(240, kButton2Y);
    EXPECT_EQ(story->selectMode(), 2);
    EXPECT_EQ(story->textField().text(), *IntroTextData::getData(20, 6, 2).mes) << "branch 2";
    tapUntilSerif(9);
    runUntilPopped();
    EXPECT_EQ(SceneManager::currentScene(), title);
    EXPECT_TRUE(platform.openedUrls().empty());
    EXPECT_FALSE(EventFlagManager::getFlag(EventFlagManager::REVIEW));
    EXPECT_EQ(SoundSystem::getVoiceChannel(), voiceBefore) << "no thanks, no voice";
}

// The shopkeeper is put on the stage by the test itself (over the street, so that she is the
// only one): her mouth and eyes follow the lines the script gives her.
TEST_F(StoryTest, TheShopkeeperTalksWhileHerLineTypesAndShowsTheEyeItNames) {
    launch<ImageScene>(4);
    auto baba = library()->createAs<Baba>(Baba::SYMBOL);
    root->addChild(baba);
    ASSERT_EQ(Baba::instance(), baba.get());
    passOpeningFade();
    // The ASSERTs on the script check the content this test leans on, so an edited story stops the
    // test here and is not mistaken for a change in the scene.
    ASSERT_TRUE(IntroTextData::getData(4, 1).talk && IntroTextData::getData(4, 1).eye == 6);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_TALK) << "S1 talks";
    EXPECT_EQ(baba->eye().currentFrame(), 6) << "line 1 shows eye 6";
    tapScreen();
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "completing the line stops her";
    tapScreen();
    ASSERT_FALSE(IntroTextData::getData(4, 2).talk);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "line 2 is not hers";
    tapScreen();
    tapScreen();
    ASSERT_TRUE(IntroTextData::getData(4, 3).talk);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_TALK);
    while (story->isTyping()) runFrames(1);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "typing that ends on its own stops her too";
    EXPECT_FALSE(baba->deathFlag());
}

TEST_F(StoryTest, TheCompletionStoryMakesTheShopkeeperFadeAway) {
    launch<ImageScene>(IntroTextData::COMPLETE_NUM);
    auto baba = library()->createAs<Baba>(Baba::SYMBOL);
    root->addChild(baba);
    passOpeningFade();
    tapUntilSerif(15);
    EXPECT_FALSE(baba->deathFlag());
    // Entry 15 carries the death mark, so the flag must change between cursor 15 and 16.
    tapUntilSerif(16);
    ASSERT_TRUE(IntroTextData::getData(IntroTextData::COMPLETE_NUM, 15).death);
    EXPECT_TRUE(baba->deathFlag());
}

TEST(StoryShopkeeper, LinesForTheShopkeeperPlayWhenSheIsNotThere) {
    StoryRun run(false);
    ASSERT_EQ(Baba::instance(), nullptr);
    run.launch<ImageScene>(4);
    run.passOpeningFade();
    EXPECT_EQ(run.story->textField().text(), *IntroTextData::getData(4, 1).mes);
    run.tapUntilSerif(7);
    EXPECT_EQ(run.story->mode(), IntroScene::MODE_NONE) << "reached the end entry";
}

TEST_F(StoryTest, TheLaidOutPartsAreBuiltAsTheirClasses) {
    EXPECT_NE(dynamic_cast<ChoicesWindow*>(&story->choices()), nullptr);
    EXPECT_FALSE(story->choices().mes1().mouseEnabled()) << "labels let taps through to the buttons";
    EXPECT_FALSE(story->choices().mes2().mouseEnabled());
    EXPECT_TRUE(story->textField().multiline());
    // 240 and 427 are the middle of the 480 by 854 stage, so positions inside a scene are offsets
    // from the centre, as in the button constants.
    EXPECT_EQ(story->x(), 240);
    EXPECT_EQ(story->y(), 427);
    EXPECT_EQ(image->x(), 240);
    EXPECT_EQ(image->y(), 427);
}

// A line the window cannot hold would be cut off at the bottom of the text box: every shipped
// line, and the longest a line may be (five text lines of 15 characters), must fit.
TEST_F(StoryTest, TheTextWindowHoldsEveryLine) {
    std::set<std::string> lines;
    std::string longest;
    for (int l = 0; l < 5; ++l) longest += std::string(l ? "\n" : "") + "あああああああああああああああ";
    lines.insert(longest);
    // 22 scripts of 20 lines with 3 choices make 1320 lookups. Those without text are skipped, and
    // the set keeps a line that several choices share once.
    for (int script = 0; script < 22; ++script)
        for (int line = 1; line <= 20; ++line)
            for (int choice : {0, 1, 2})
                if (auto mes = IntroTextData::getData(script, line, choice).mes) lines.insert(*mes);
    // Without this floor, content that yielded no text would leave just the made-up longest line,
    // and the loop would pass on it.
    ASSERT_GT(lines.size(), 100u) << "the shipped lines were read";
    auto& field = story->textField();
    for (const auto& line : lines) {
        field.setText(line);
        EXPECT_LE(field.textHeight(), field.boxHeight()) << line;
        EXPECT_LE(field.textWidth(), field.boxWidth()) << line;
    }
}

// Pictures to look at, not compared: the street with the first line typed, and a choice.
TEST(StoryPictures, TheOpeningStreetWithItsFirstLineAndAChoice) {
    {
        // The inner block ends the first run before the second is built, since both register their
        // scenes with the same SceneManager.
        StoryRun run(false);
        run.launch<ImageScene>(0);
        run.passOpeningFade();
        while (run.story->isTyping()) run.runFrames(1);
        run.snapshot("opening_street_first_line");
    }
    StoryRun run;
    run.launch<Title>(20);
    run.passOpeningFade();
    run.tapUntilSerif(6);
    run.runFrames(2);
    run.snapshot("choice_panel");
}

TEST_F(StoryTest, AStartWithoutAScriptNumberIsRefused) {
    // The number has to arrive as an int: text that reads as 0 is refused just as a missing
    // argument is.
    EXPECT_THROW(story->start(std::string("0")), std::invalid_argument);
    EXPECT_THROW(story->start(), std::invalid_argument);
}
