// A person of the walk on its own: the fade-in that ignores taps, the two reactions, the help's
// timeline frame by frame, and what each person pays. The people stand on a layer of their own
// with a people manager, on the real art and sounds.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "../../support/GameFixture.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/PersonData.h"
#include "wq/game/DataManager.h"
#include "wq/game/PersonImage.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"

using vesk::SoundSystem;
using wq::DataManager;
using wq::People;
using wq::PersonData;

namespace {

// Frames of the help's moments at 30 fps, counted from the frame that delivers the tap.
constexpr int TINT_END_FRAME = 9;       // 0.3 s
constexpr int UNTINT_END_FRAME = 39;    // 1.3 s
constexpr int FADE_START_FRAME = 54;    // 1.8 s
constexpr int LEAVE_FRAME = 63;         // 2.1 s

struct Walk : testsupport::GameFixture {
    Walk() {
        layer = std::make_shared<rt::Container>();
        root->addChild(layer);
        manager = std::make_unique<wq::PeopleManager>(
            *layer, [this](BaseActorManager& m) -> std::shared_ptr<wq::Actor> { return People::create(m, nextID); });
    }

    // A person of that id on the walk, its fade-in over.
    std::shared_ptr<People> arrived(int id) {
        auto person = arriving(id);
        runSeconds(People::FADE_IN_SECONDS + 0.1);
        return person;
    }
    std::shared_ptr<People> arriving(int id) {
        nextID = id;
        manager->setActor();
        return std::dynamic_pointer_cast<People>(manager->actors().back());
    }
    void tapOnPerson(const People& person) { tapOn(person.hit()); }
    void setCoins(int coins) {
        DataManager::minusCoin(DataManager::currentCoin());
        DataManager::plusCoin(coins);
    }
    bool shown(const People& person) const { return layer->isChild(&person); }
    static std::shared_ptr<const rt::Sound> soundOfSE(int n) {
        SoundSystem::playSE(n);
        auto sound = SoundSystem::getSEChannel()->sound();
        SoundSystem::getSEChannel()->stop();
        return sound;
    }

    int nextID = PersonData::HOTOKE;
    std::shared_ptr<rt::Container> layer;
    std::unique_ptr<wq::PeopleManager> manager;
};

TEST(People, FadesInOverHalfASecondAndIgnoresTapsUntilThen) {
    Walk walk;
    auto person = walk.arriving(PersonData::HOTOKE);
    EXPECT_DOUBLE_EQ(person->alpha(), 0);
    EXPECT_FALSE(person->num().visible());

    walk.runFrames(7);
    walk.tapOnPerson(*person);
    EXPECT_EQ(DataManager::getHelpCount(PersonData::HOTOKE), 0) << "a tap in the fade-in";
    EXPECT_EQ(walk.manager->remainingActor(), 1) << "still counted";
    EXPECT_GT(person->alpha(), 0);
    EXPECT_LT(person->alpha(), 1);

    walk.runFrames(8);
    EXPECT_DOUBLE_EQ(person->alpha(), 1) << "0.5 s after arriving";
    walk.tapOnPerson(*person);
    EXPECT_EQ(DataManager::getHelpCount(PersonData::HOTOKE), 1) << "tapped again after the fade-in";
    EXPECT_TRUE(walk.manager->isEmpty());
}

// The person is one target: a tap on the picture is the person's, and once tapped the person
// lets taps through to whoever stands behind.
TEST(People, TakesTapsAsAWholeAndNoneOnceTapped) {
    Walk walk;
    auto behind = walk.arrived(PersonData::HOTOKE);
    auto front = walk.arrived(PersonData::HOTOKE);
    // The front one on the same spot as the one behind.
    front->setPosition(behind->x(), behind->y());
    front->setScale(behind->scaleX());
    walk.layer->setChildIndex(front.get(), walk.layer->numChildren() - 1);
    const rt::Rect picture = front->image().getBounds(nullptr);
    const rt::Point p{picture.x + picture.width / 2, picture.y + picture.height / 2};
    EXPECT_EQ(walk.runtime.stage().hitTarget(p), front.get());

    walk.tapOnPerson(*front);
    EXPECT_EQ(walk.runtime.stage().hitTarget(p), behind.get());
}

// The help to the frame: tint, payout at 0.3 s, the tint gone by 1.3 s, the fade from 1.8 s,
// off the layer at 2.1 s. A person of variant 1 pays and shows that variant.
TEST(People, AHelpRunsItsTimelineFromTheTap) {
    Walk walk;
    const auto helpSound = Walk::soundOfSE(People::HELP_SE), paySound = Walk::soundOfSE(People::PAY_SE);
    SoundSystem::playVoice(35);
    const auto voice35 = SoundSystem::getVoiceChannel()->sound();
    SoundSystem::getVoiceChannel()->stop();

    DataManager::getHelpItem(7);
    walk.setCoins(1000);
    auto person = walk.arrived(PersonData::IENASI_2);
    ASSERT_EQ(person->data().type, 1);
    walk.tapOnPerson(*person);

    EXPECT_EQ(DataManager::getHelpCount(PersonData::IENASI_2), 1);
    EXPECT_TRUE(walk.manager->isEmpty()) << "the slot is free at once";
    EXPECT_TRUE(walk.shown(*person));
    EXPECT_FALSE(person->mouseEnabled());
    EXPECT_EQ(SoundSystem::getSEChannel()->sound(), helpSound);

    walk.runFrames(TINT_END_FRAME - 1);
    EXPECT_EQ(DataManager::currentCoin(), 1000) << "nothing paid before 0.3 s";
    EXPECT_FALSE(person->num().visible());
    EXPECT_NE(person->colorTransform(), rt::ColorTransform::tint(People::HELP_COLOR, 1));

    walk.runFrames(1);
    EXPECT_EQ(person->colorTransform(), rt::ColorTransform::tint(People::HELP_COLOR, 1)) << "white at 0.3 s";
    EXPECT_EQ(DataManager::currentCoin(), 1000 + 3000) << "variant 1's coins";
    EXPECT_EQ(person->image().currentFrame(), 11) << "variant 1's helped picture";
    EXPECT_EQ(SoundSystem::getSEChannel()->sound(), paySound);
    EXPECT_EQ(SoundSystem::getVoiceChannel()->sound(), voice35) << "variant 1's voice";
    ASSERT_TRUE(person->num().visible());
    EXPECT_EQ(person->num().number(), 3000);
    EXPECT_DOUBLE_EQ(person->num().y(), person->image().getBounds(person.get()).y - People::NUM_GAP);

    walk.runFrames(UNTINT_END_FRAME - TINT_END_FRAME - 1);
    EXPECT_FALSE(person->colorTransform().isIdentity()) << "the tint still going at 1.27 s";
    walk.runFrames(1);
    EXPECT_TRUE(person->colorTransform().isIdentity()) << "the tint gone at 1.3 s";

    walk.runFrames(FADE_START_FRAME - UNTINT_END_FRAME);
    EXPECT_DOUBLE_EQ(person->alpha(), 1) << "at 1.8 s";
    walk.runFrames(1);
    EXPECT_LT(person->alpha(), 1);
    walk.runFrames(LEAVE_FRAME - FADE_START_FRAME - 2);
    EXPECT_TRUE(walk.shown(*person)) << "at 2.07 s";
    walk.runFrames(1);
    EXPECT_FALSE(walk.shown(*person)) << "off the layer at 2.1 s";
    EXPECT_EQ(DataManager::currentCoin(), 4000) << "paid once";
}

TEST(People, WhoIsHelpedAndWhatTheyPay) {
    struct Case {
        int id;
        int item;  // owned before the tap; 0: none
        int coinsBefore;
        int helps;
        int coinsAfter;
        const char* why;
    };
    const int most = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {PersonData::HOTOKE, 0, 1000, 1, 1030, "needs no item: always helped"},
        {PersonData::HAGE, 0, 1000, 0, 1000, "item 3 missing: leaves with nothing"},
        {PersonData::HAGE, 3, 1000, 1, 1040, "item 3 owned"},
        {PersonData::KURUMAISU_3, 6, 0, 1, 100, "variant 2 of a group with one coin value"},
        {PersonData::HIGURASI, 5, 5000, 1, 10000, "pays the balance: doubles it"},
        {PersonData::HIGURASI, 5, 0, 1, 0, "doubling nothing"},
        {PersonData::HIGURASI, 5, 2000000000, 1, most, "the balance stops at the largest one"},
    };
    for (const Case& c : cases) {
        Walk walk;
        if (c.item) DataManager::getHelpItem(c.item);
        walk.setCoins(c.coinsBefore);
        auto person = walk.arrived(c.id);
        EXPECT_EQ(person->reaction(), c.helps ? People::OK : People::NONE) << c.why;
        walk.tapOnPerson(*person);
        walk.runSeconds(0.4);
        EXPECT_EQ(DataManager::getHelpCount(c.id), c.helps) << c.why;
        EXPECT_EQ(DataManager::currentCoin(), c.coinsAfter) << c.why;
        EXPECT_TRUE(walk.manager->isEmpty()) << c.why;
        EXPECT_EQ(person->num().visible(), c.helps == 1) << c.why;
    }
}

// Sent away: at once no longer counted, a 1 s fade, then off the layer; no coins, no help.
TEST(People, APersonSentAwayFadesOutOverASecond) {
    Walk walk;
    auto person = walk.arrived(PersonData::HAGE);
    walk.tapOnPerson(*person);
    EXPECT_TRUE(walk.manager->isEmpty());
    EXPECT_FALSE(person->mouseEnabled());
    walk.runSeconds(0.5);
    EXPECT_GT(person->alpha(), 0);
    EXPECT_LT(person->alpha(), 1);
    EXPECT_TRUE(walk.shown(*person));
    walk.runSeconds(0.5);
    EXPECT_FALSE(walk.shown(*person));
    EXPECT_TRUE(person->colorTransform().isIdentity()) << "never tinted";
}

}  // namespace
