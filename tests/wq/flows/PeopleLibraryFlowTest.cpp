// The people library on the real start-up: opened from the walk's library button, a person
// locked until helped once on the walk, the detail of a helped person with its voice credit and
// a voice button that plays that person's own voices, the list scrolled to its end. The pictures
// of each moment go to the test output folder (people/), to be looked at.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "../../support/LaunchFixture.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Random.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/game/PersonImage.h"
#include "wq/library/HelpLibrary.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/library/PeopleDetailLibrary.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"
#include "wq/scroll/SimpleScrollContainer.h"

using testsupport::DataFolder;
using testsupport::Launch;
using wq::DataManager;
using wq::HelpLibrary;
using wq::HelpLibraryIcon;
using wq::PeopleDetailLibrary;
using wq::PersonData;

namespace {

// The highest voice number of the sound catalogue.
constexpr int LAST_VOICE = 56;

// Shortcuts to the live scenes. Each call asks for the scene again, so nothing here holds on to a
// scene between opening and closing it.
wq::SampoScene& walk() { return *wq::SampoScene::instance(); }
std::shared_ptr<HelpLibrary> library() { return vesk::SceneManager::getScene<HelpLibrary>(); }
std::shared_ptr<PeopleDetailLibrary> detail() { return vesk::SceneManager::getScene<PeopleDetailLibrary>(); }
// Ids start at 1 and fill the grid row by row, COLUMN entries to a row: id 1 is row 0, column 0,
// and id COLUMN + 1 is row 1, column 0. The at() calls throw on an id outside the list.
HelpLibraryIcon& icon(int id) {
    return *library()->list().at(static_cast<size_t>((id - 1) / HelpLibrary::COLUMN)).at(static_cast<size_t>((id - 1) % HelpLibrary::COLUMN));
}

// Seeds the random engine so that the next arrival on the walk is `id`.
void seedForArrival(int id) {
    // Tries seeds in turn, so the same game state finds the same seed on every run.
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        rt::Random::seed(seed);
        if (DataManager::getAppearPersonID() != id) continue;
        // The trial draw above has moved the engine on, so it is seeded again. The caller must
        // bring the person in before anything else draws a number.
        rt::Random::seed(seed);
        return;
    }
    // FAIL leaves only this helper; the test goes on and its own assertion on the arrived person
    // stops it.
    FAIL() << "no seed brings person " << id;
}

// A later launch on the walk, the launch story closed.
class PeopleLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before both launches, so that the random draws in each start from the same place
        // on every run.
        rt::Random::seed(8);
        // The first launch leaves its save in the folder, and the launch below starts from that
        // same folder.
        Launch::launchOnceAndTellTheOpeningStory(folder.path);
        rt::Random::seed(8);
        game = std::make_unique<Launch>(folder.path);
        game->runFrames(1);
        game->closeTopPopup();
        ASSERT_TRUE(game->onTop<wq::Title>());
        game->tapOn(wq::UILayer::instance()->sampoBtn());
        ASSERT_TRUE(game->runUntil([&] { return game->onTop<wq::SampoScene>(); }, 1));
        game->runSeconds(0.6);
    }

    // The library as the player finds it once its blind has come in.
    void open() {
        // The library is on top as soon as the button is tapped; the second that follows lets the
        // blind finish before anything is tapped or pictured.
        game->tapOn(walk().libBtn());
        ASSERT_TRUE(game->onTop<HelpLibrary>());
        game->runSeconds(1);
    }
    void close() {
        game->tapOn(library()->backBtn());
        game->runSeconds(0.6);
        ASSERT_TRUE(game->onTop<wq::SampoScene>());
    }
    // A tap beside the detail's window.
    void closeDetail() {
        game->tap(10, 30);
        game->runSeconds(0.6);
        ASSERT_TRUE(game->onTop<HelpLibrary>());
    }
    // Drags at x 240 in ten equal moves, one frame each, so the list sees a movement and not a
    // jump. drag(600, 200) moves through 560, 520 and so on down to 200, which scrolls towards the
    // end of the list; a larger toY scrolls back.
    void drag(double fromY, double toY) {
        game->platform.injectInput({rt::InputEvent::Kind::PointerPress, {240, fromY}});
        game->runFrames(1);
        for (int step = 1; step <= 10; ++step) {
            game->platform.injectInput({rt::InputEvent::Kind::PointerMove, {240, fromY + (toY - fromY) * step / 10}});
            game->runFrames(1);
        }
        game->platform.injectInput({rt::InputEvent::Kind::PointerRelease, {240, toY}});
        // Leaves time for any movement after the release to end, so that positions read next are
        // settled.
        game->runSeconds(2);
    }
    // The voice number the voice channel plays now; -1 for none.
    int voicePlaying() {
        // The first call plays voices 0 to 56 once to learn which sound object belongs to which
        // number. It therefore leaves the last voice in the channel, so a test calls it once
        // before the presses it wants to measure.
        if (voices.empty())
            for (int n = 0; n <= LAST_VOICE; ++n) {
                vesk::SoundSystem::playVoice(n);
                voices[vesk::SoundSystem::getVoiceChannel()->sound().get()] = n;
            }
        const auto channel = vesk::SoundSystem::getVoiceChannel();
        if (!channel || !channel->sound()) return -1;
        const auto found = voices.find(channel->sound().get());
        // A sound that is not in the table also gives -1, the same as silence.
        return found == voices.end() ? -1 : found->second;
    }

    void look(const std::string& name) { game->look(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/people", name); }

    // Declared before the game, so it is destroyed after it: the folder outlives the launch that
    // uses it.
    DataFolder folder;
    std::unique_ptr<Launch> game;
    // Sound object to voice number, empty until the first voicePlaying().
    std::map<const void*, int> voices;
};

TEST_F(PeopleLibrary, APersonIsASilhouetteUntilHelpedOnceOnTheWalk) {
    open();
    look("empty");
    for (int id = 1; id <= PersonData::MAX; ++id) {
        EXPECT_TRUE(icon(id).silhouette()) << id;
        EXPECT_EQ(icon(id).no().text(), "No." + std::to_string(id));
    }
    game->tapOn(icon(PersonData::KURUMAISU_2));
    game->runFrames(1);
    EXPECT_TRUE(game->onTop<HelpLibrary>()) << "a locked entry opens nothing";
    close();

    DataManager::getHelpItem(6);
    // The search comes directly before setActor(), so that no other draw falls between the seed
    // and the arrival.
    seedForArrival(PersonData::KURUMAISU_2);
    wq::PeopleManager::instance()->setActor();
    const auto arrived = std::dynamic_pointer_cast<wq::People>(wq::PeopleManager::instance()->actors().back());
    ASSERT_EQ(arrived->personID(), PersonData::KURUMAISU_2);
    // Waits out the fade-in with a little to spare before the person is tapped.
    game->runSeconds(wq::People::FADE_IN_SECONDS + 0.1);
    game->tapOn(arrived->hit());
    game->runSeconds(2.5);
    ASSERT_EQ(DataManager::getHelpCount(PersonData::KURUMAISU_2), 1);

    open();
    // Reached by fixed row and column instead of icon(), so the place in the grid is checked apart
    // from that helper's arithmetic.
    HelpLibraryIcon& first = *library()->list().at(2).at(0);
    EXPECT_EQ(first.data().id, PersonData::KURUMAISU_2) << "the first entry of the third row";
    EXPECT_FALSE(first.silhouette());
    EXPECT_TRUE(first.image().colorTransform().isIdentity()) << "in colour";
    // Help counts per id: the other two variants of the same person stay locked.
    for (int id : {PersonData::KURUMAISU, PersonData::KURUMAISU_3}) EXPECT_TRUE(icon(id).silhouette()) << id;
    look("person_9_helped");

    game->tapOn(first);
    game->runFrames(1);
    ASSERT_TRUE(game->onTop<PeopleDetailLibrary>());
    EXPECT_EQ(detail()->data()->id, PersonData::KURUMAISU_2);
    game->runSeconds(1);
    look("person_9_detail");
    closeDetail();
}

// Three variants of one person: each entry its own picture, name, credit and voices.
TEST_F(PeopleLibrary, TheVoiceButtonPlaysTheVoicesOfTheEntrysVariant) {
    struct Case {
        int id;
        // The exact set the presses must produce; a voice of another variant fails the test as
        // surely as a missing one.
        std::set<int> voices;
    };
    const Case cases[] = {
        {PersonData::KURUMAISU, {7, 8}},
        {PersonData::KURUMAISU_2, {21, 22}},
        {PersonData::KURUMAISU_3, {47, 48}},
    };
    // Unlocks the entries directly, without meeting the three people on the walk.
    for (const Case& c : cases) DataManager::helpCount(c.id);
    // Fills the voice table now. Otherwise the first press would be followed by the table's own
    // playing, and voice 56 would be heard in place of the button's.
    voicePlaying();
    open();
    std::set<int> pictures;
    for (const Case& c : cases) {
        const PersonData data(c.id);
        game->tapOn(icon(c.id));
        game->runFrames(1);
        ASSERT_TRUE(game->onTop<PeopleDetailLibrary>()) << c.id;
        EXPECT_EQ(detail()->name().text(), data.name.at(data.type)) << c.id;
        EXPECT_NE(detail()->description().text().find("CV:" + data.cv.at(data.type)), std::string::npos) << c.id;
        EXPECT_EQ(detail()->person().currentFrame(), data.frame2.at(static_cast<size_t>(data.type))) << c.id;
        pictures.insert(detail()->person().currentFrame());
        std::set<int> heard;
        // If both voices are equally likely, twelve presses give only one of them in 2 of 4096
        // runs.
        for (int press = 0; press < 12; ++press) {
            game->tapOn(detail()->voiceBtn());
            heard.insert(voicePlaying());
        }
        EXPECT_EQ(heard, c.voices) << c.id << ": one of its two, drawn at random on each press";
        closeDetail();
    }
    EXPECT_EQ(pictures.size(), 3u) << "three helped pictures";
}

// Unlocks one entry near each end of the list, one with a voice and one without, and opens each
// after scrolling to it.
TEST_F(PeopleLibrary, TheListScrollsToPersonTwentyNineWhoseCreditFollowsTheText) {
    DataManager::helpCount(PersonData::AGO);
    DataManager::helpCount(PersonData::HOTOKE);
    open();
    drag(600, 200);
    drag(600, 200);
    const wq::SimpleScrollContainer& container = library()->container();
    // At the end the layer's bottom edge meets the box's: a layer 1200 high in a box of 500 would
    // stand at -700. The exact comparison also shows that a drag past the end does not leave the
    // list beyond it.
    EXPECT_DOUBLE_EQ(container.movableLayer().y(), HelpLibrary::BOX_HEIGHT - container.movableLayer().height())
        << "at the end of the list";
    ASSERT_NE(container.scrollBar(), nullptr);
    EXPECT_TRUE(container.scrollBar()->visible());
    // Measured in the container's own coordinates, so the bar's bottom edge can be compared with
    // the box height.
    const rt::Rect bar = container.scrollBar()->getBounds(&container);
    EXPECT_NEAR(bar.y + bar.height, HelpLibrary::BOX_HEIGHT, 1) << "the bar at the bottom of its track";
    look("scrolled_to_the_end");

    game->tapOn(icon(PersonData::AGO));
    game->runFrames(1);
    ASSERT_TRUE(game->onTop<PeopleDetailLibrary>());
    const PersonData ago(PersonData::AGO);
    EXPECT_EQ(detail()->description().text(), ago.description.at(0) + "CV:" + ago.cv.at(0));
    EXPECT_TRUE(detail()->voiceBtn().visible());
    game->runSeconds(1);
    look("person_29_detail");
    closeDetail();

    drag(200, 700);
    drag(200, 700);
    EXPECT_DOUBLE_EQ(container.movableLayer().y(), 0) << "back at the top";
    game->tapOn(icon(PersonData::HOTOKE));
    game->runFrames(1);
    ASSERT_TRUE(game->onTop<PeopleDetailLibrary>());
    EXPECT_EQ(detail()->description().text(), PersonData(PersonData::HOTOKE).description.at(0)) << "no credit";
    EXPECT_FALSE(detail()->voiceBtn().visible()) << "person 1 has no voice";
    closeDetail();
}

// The drag starts on the popup: the list follows it, and the scroll position survives closing.
TEST_F(PeopleLibrary, TheScrollPositionStaysWhereTheListWasLeft) {
    open();
    drag(600, 400);
    const double left = library()->container().movableLayer().y();
    // Proves the list moved; without it, a list that never scrolled would pass the comparison
    // below with 0.
    EXPECT_LT(left, -100);
    close();
    open();
    EXPECT_DOUBLE_EQ(library()->container().movableLayer().y(), left);
    close();
}

}  // namespace
