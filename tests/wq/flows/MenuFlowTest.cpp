// The menu on the real start-up: opened from the counter and the walk and closed by a tap beside
// it; the sound settings over it, with levels that are stored and heard while a knob moves; the
// reminders switch; the privacy and store pages; the credits. The pictures of each moment go to
// the test output folder (menu/), to be looked at.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Config.h"
#include "../../support/CounterFixture.h"
#include "../../support/LaunchFixture.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/button/SoundSwitchButton.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/menu/CreditScene.h"
#include "wq/menu/MenuScene.h"
#include "wq/menu/SoundSettings.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"
#include "wq/save/SaveDataManager.h"
#include "wq/widget/SlideBar.h"

using testsupport::Launch;
using vesk::SoundSystem;
using wq::MenuScene;
using wq::SaveDataManager;
using wq::SlideBar;
using wq::SoundSettings;
using K = rt::InputEvent::Kind;

namespace {

// Looked up afresh at each call, because relaunch() puts a new launch in place of the old. A
// reference taken from these helpers before a relaunch must not be used after it; the tests call
// them again instead.
std::shared_ptr<MenuScene> menu() { return vesk::SceneManager::getScene<MenuScene>(); }
std::shared_ptr<SoundSettings> settings() { return vesk::SceneManager::getScene<SoundSettings>(); }
SaveDataManager& record() { return *SaveDataManager::instance(); }

class Menu : public testsupport::LaterLaunchAtTheCounter {
protected:
    Menu() : LaterLaunchAtTheCounter(8) {}

    // A tap on a control and the time for what it opens to come in.
    void open(const rt::DisplayObject& control) {
        // The second that follows lets the opening motion end, so the next tap lands on controls
        // that are at rest.
        game->tapOn(control);
        game->runSeconds(1);
    }
    // A failed ASSERT in a helper leaves the helper but not the test that called it, so the first
    // failure reported is the one to read.
    void openMenuFromTheCounter() {
        open(wq::UILayer::instance()->bonusBtn());
        ASSERT_TRUE(game->onTop<MenuScene>());
    }
    // Goes through the menu as the player does, which leaves three scenes on the stack: counter,
    // menu, settings.
    void openSoundSettings() {
        openMenuFromTheCounter();
        open(menu()->soundBtn());
        ASSERT_TRUE(game->onTop<SoundSettings>());
    }
    // A tap in the top-left corner, beside every board.
    void tapBeside() {
        game->tap(12, 12);
        game->runSeconds(0.6);
    }

    // The stage x of the level `value` on the bar's track, and its line.
    static rt::Point pointOf(const SlideBar& bar, double value) {
        // The level is a share of the gauge's width, measured from the bar's own origin: on a
        // gauge 200 wide, level 0.2 is local x 40. The conversion to stage coordinates is needed
        // because input events are given on the stage.
        return bar.localToGlobal({bar.gauge()->width() * value, 0});
    }
    // Sends a single pointer event and runs one frame so that it is handled before the next check.
    // Unlike a tap, press and release are separate here, so a knob can be held and dragged between
    // them.
    void input(K kind, rt::Point p) {
        game->platform.injectInput({kind, p});
        game->runFrames(1);
    }

    // What effect 0 and voice 0 are, for telling them from the sounds that play.
    static std::shared_ptr<const rt::Sound> soundOf(void (*play)(int, double, double, int),
                                                    std::shared_ptr<rt::SoundChannel> (*channel)()) {
        // Default arguments do not apply through a function pointer, so all four are written out.
        // Passing the functions in lets effects and voices share this helper.
        play(0, 1, 0, 0);
        auto sound = channel()->sound();
        // Stopped so that the reference sound is not still playing when the test listens for the
        // real one.
        channel()->stop();
        return sound;
    }

    void look(const std::string& name) { game->look(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/menu", name); }
};

TEST_F(Menu, OpensFromTheCounterAndTheWalkWithoutBlurAndClosesByATapBesideIt) {
    const wq::UILayer& ui = *wq::UILayer::instance();
    ASSERT_TRUE(ui.bonusBtn().visible()) << "no button waits hidden any more";
    openMenuFromTheCounter();
    // The card library blurs the counter when it opens, but the menu must not.
    EXPECT_TRUE(wq::Title::instance()->filters().empty()) << "the counter stays sharp";
    EXPECT_DOUBLE_EQ(menu()->blindAlpha(), MenuScene::BLIND_ALPHA);
    look("from_the_counter");
    game->tapOn(*menu()->getChildByName("box"));
    // The board must take the tap itself; otherwise it would count as one beside the menu and
    // close it.
    EXPECT_TRUE(game->onTop<MenuScene>()) << "a tap on the board between its buttons keeps it open";
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::Title>());
    EXPECT_TRUE(ui.visible());

    game->tapOn(ui.sampoBtn());
    // Waits until the walk is on top, then a little longer so that the change of scene is over
    // before its button is tapped.
    ASSERT_TRUE(game->runUntil([&] { return game->onTop<wq::SampoScene>(); }, 1));
    game->runSeconds(0.6);
    const wq::SampoScene& walk = *wq::SampoScene::instance();
    ASSERT_TRUE(walk.menuBtn().visible());
    open(walk.menuBtn());
    ASSERT_TRUE(game->onTop<MenuScene>());
    EXPECT_TRUE(wq::SampoScene::instance()->filters().empty());
    look("from_the_walk");
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::SampoScene>());
}

// Closing the sound settings or the credits goes back to the menu: the closing tap reaches
// neither the menu's buttons nor the scene beneath.
TEST_F(Menu, TheSoundSettingsAndTheCreditsOpenOverTheMenuAndCloseBackToIt) {
    openSoundSettings();
    EXPECT_EQ(vesk::SceneManager::stack().size(), 3u);
    EXPECT_FALSE(menu()->visible()) << "the settings take the menu's place";
    look("sound_settings");
    tapBeside();
    EXPECT_TRUE(game->onTop<MenuScene>());
    EXPECT_TRUE(menu()->visible());
    // One tap removed one scene: a drop from three to one would mean that it had closed the menu
    // as well.
    EXPECT_EQ(vesk::SceneManager::stack().size(), 2u);

    open(menu()->creditBtn());
    ASSERT_TRUE(game->onTop<wq::CreditScene>());
    look("credits");
    // The credits close on a tap anywhere, on their board and their texts too.
    for (const char* part : {"box", "librariesLeft"}) {
        // Each part is tapped in an opening of its own. The credits are opened again after the
        // first part only, so the loop ends on the menu, which the last tapBeside() closes.
        game->tapOn(*vesk::SceneManager::getScene<wq::CreditScene>()->getChildByName(part));
        game->runSeconds(0.6);
        EXPECT_TRUE(game->onTop<MenuScene>()) << part;
        // Wrapping the literal in std::string compares the characters; two plain char pointers
        // would compare addresses.
        if (part == std::string("box")) open(menu()->creditBtn());
    }
    tapBeside();
    EXPECT_TRUE(game->onTop<wq::Title>());
    // The menu beneath has buttons that open pages, so a closing tap that fell through to one
    // would leave an entry here.
    EXPECT_TRUE(game->platform.openedUrls().empty()) << "no closing tap reached a link beneath";
}

TEST_F(Menu, DraggingTheEffectBarPlaysEffectZeroFromPressToReleaseAtTheLevelBeingSet) {
    // Fetched before the settings open, so that this playback cannot be confused with the sample
    // the bar starts.
    const auto effect0 = soundOf(&SoundSystem::playSE, &SoundSystem::getSEChannel);
    openSoundSettings();
    const SlideBar& bar = settings()->se();
    EXPECT_DOUBLE_EQ(bar.getValue(), Config::START_SE_VOLUME) << "filled from the record";

    input(K::PointerPress, pointOf(bar, 0.2));
    // Kept for the whole drag, so that the later checks can tell one continuing sample from a
    // series of new ones.
    const auto held = SoundSystem::getSEChannel();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sound(), effect0);
    EXPECT_NEAR(record().seVolume(), 0.2, 1e-9) << "the jump to the press is stored";
    // What is heard is the player's level times the fixed gain for effects, so the expected volume
    // is a product and not the bare 0.2.
    EXPECT_NEAR(held->volume(), 0.2 * Config::SE_VOLUME, 1e-9);
    for (double value : {0.4, 0.7, 0.9}) {
        // Each move must reach three places within one frame: the record, the sound system's level
        // and the channel already playing.
        input(K::PointerMove, pointOf(bar, value));
        EXPECT_NEAR(record().seVolume(), value, 1e-9);
        EXPECT_NEAR(SoundSystem::seVolume(), value, 1e-9);
        EXPECT_NEAR(held->volume(), value * Config::SE_VOLUME, 1e-9) << "heard at the level being set";
    }
    look("sound_settings_mid_drag");
    game->runSeconds(4);
    EXPECT_TRUE(held->isPlaying()) << "the sample repeats while the knob is held";
    // The same channel after four seconds means the sample loops in place and is not started anew.
    EXPECT_EQ(SoundSystem::getSEChannel(), held);
    // The release is sent to a fixed stage point, not to one worked out from the bar. It must end
    // the sample yet leave the level at 0.9, the last one dragged to.
    input(K::PointerRelease, {460, 840});
    EXPECT_FALSE(held->isPlaying()) << "a release anywhere stops it";
    EXPECT_NEAR(record().seVolume(), 0.9, 1e-9);

    relaunch();
    // `bar` and `held` belong to the launch that has just ended, so the record and the bar are
    // looked up again.
    EXPECT_NEAR(record().seVolume(), 0.9, 1e-9) << "saved with the record";
    EXPECT_NEAR(settings()->se().getValue(), 0.9, 1e-9) << "and the bar starts there";
}

TEST_F(Menu, TheVoiceBarHoldsVoiceZeroAndTheMusicBarChangesThePlayingMusic) {
    const auto voice0 = soundOf(&SoundSystem::playVoice, &SoundSystem::getVoiceChannel);
    openSoundSettings();
    // Music already playing is followed by its channel, so the test can show that a new level
    // changes it without a restart.
    const auto music = SoundSystem::getBGM();
    ASSERT_NE(music, nullptr) << "the counter's music plays under the popups";
    // Divides the level out of the volume to leave the music's own gain. With a level of 0.5 and a
    // volume of 0.4 the gain is 0.8, so level 0.1 should be heard at 0.08. The level must not be
    // zero at this point.
    const double musicGain = music->volume() / SoundSystem::bgmVolume();

    const SlideBar& voice = settings()->voice();
    input(K::PointerPress, pointOf(voice, 0.3));
    const auto held = SoundSystem::getVoiceChannel();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sound(), voice0);
    EXPECT_NEAR(held->volume(), 0.3 * Config::VOICE_VOLUME, 1e-9);
    input(K::PointerRelease, pointOf(voice, 0.3));
    EXPECT_FALSE(held->isPlaying());
    EXPECT_NEAR(record().voiceVolume(), 0.3, 1e-9);

    const SlideBar& bgm = settings()->bgm();
    // Taken after the settings have opened and the voice bar has been used, so that only the music
    // bar's drag lies between this and the comparison at the end.
    const auto effectBefore = SoundSystem::getSEChannel();
    input(K::PointerPress, pointOf(bgm, 0.8));
    for (double value : {0.6, 0.1}) {
        input(K::PointerMove, pointOf(bgm, value));
        EXPECT_NEAR(record().bgmVolume(), value, 1e-9);
        EXPECT_NEAR(music->volume(), value * musicGain, 1e-9) << "the music is heard at the new level";
    }
    input(K::PointerRelease, pointOf(bgm, 0.1));
    EXPECT_EQ(SoundSystem::getBGM(), music) << "the same music goes on";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SoundSystem::getSEChannel(), effectBefore) << "the music bar has no sample";
}

TEST_F(Menu, ResetPutsTheThreeKnobsInTheMiddleAndTheLevelsAtAHalfInTheSavedRecord) {
    openSoundSettings();
    SoundSettings& s = *settings();
    // Moves the three knobs well away from the middle first, so that the reset has something to
    // change on each bar.
    for (SlideBar* bar : {&s.se(), &s.bgm(), &s.voice()}) {
        input(K::PointerPress, pointOf(*bar, 0.95));
        input(K::PointerRelease, pointOf(*bar, 0.95));
    }
    ASSERT_NEAR(record().bgmVolume(), 0.95, 1e-9);
    game->tapOn(s.initBtn());
    for (const SlideBar* bar : {&s.se(), &s.bgm(), &s.voice()})
        EXPECT_DOUBLE_EQ(bar->thumb()->x(), bar->gauge()->width() / 2) << bar->name();
    // Exact comparison fits here because the reset sets one half directly; levels that come from a
    // pointer position are compared with a tolerance.
    EXPECT_DOUBLE_EQ(SoundSystem::seVolume(), 0.5);
    EXPECT_DOUBLE_EQ(SoundSystem::bgmVolume(), 0.5);
    EXPECT_DOUBLE_EQ(SoundSystem::voiceVolume(), 0.5);
    EXPECT_TRUE(game->onTop<SoundSettings>());
    // The new launch reads the record from the save, so the halves below must have been stored and
    // not just applied.
    relaunch();
    EXPECT_DOUBLE_EQ(record().seVolume(), 0.5);
    EXPECT_DOUBLE_EQ(record().bgmVolume(), 0.5);
    EXPECT_DOUBLE_EQ(record().voiceVolume(), 0.5);
}

TEST_F(Menu, TheSoundSwitchInTheSettingsSilencesEverythingAndIsSaved) {
    openSoundSettings();
    wq::SoundSwitchButton& sw = settings()->soundOffBtn();
    ASSERT_EQ(sw.currentFrame(), wq::SoundSwitchButton::FRAME_ON);
    game->tapOn(sw);
    EXPECT_EQ(sw.currentFrame(), wq::SoundSwitchButton::FRAME_OFF);
    // The switch works on the main volume and leaves the separate levels alone, so that turning it
    // on again can bring them back.
    EXPECT_DOUBLE_EQ(SoundSystem::mainVolume(), 0);
    EXPECT_DOUBLE_EQ(record().seVolume(), Config::START_SE_VOLUME) << "the levels stay";
    look("sound_off");
    relaunch();
    EXPECT_FALSE(record().volumeSwitch());
    EXPECT_DOUBLE_EQ(SoundSystem::mainVolume(), 0);
    // The button must take its frame from the saved record, as nobody has tapped it in this
    // launch.
    EXPECT_EQ(settings()->soundOffBtn().currentFrame(), wq::SoundSwitchButton::FRAME_OFF);
}

// On the desktop no system setting forbids reminders: each tap flips the switch and the record.
TEST_F(Menu, TheReminderSwitchFlipsBetweenItsFramesAndOffSchedulesNothingOnLeaving) {
    openMenuFromTheCounter();
    rt::Clip& sw = menu()->notificationBtn();
    EXPECT_EQ(sw.currentFrame(), MenuScene::NOTIFICATION_ON_FRAME) << "a new record reminds";
    for (bool on : {false, true, false}) {
        // The taps go off, on, off. The sequence ends on off, which is the state the rest of the
        // test needs.
        game->tapOn(sw);
        EXPECT_EQ(record().notificationFlag(), on);
        EXPECT_EQ(sw.currentFrame(), on ? MenuScene::NOTIFICATION_ON_FRAME : MenuScene::NOTIFICATION_OFF_FRAME);
        // The switch is a clip with frames, so one left playing after the tap would have moved off
        // its frame by now.
        game->runFrames(3);
        EXPECT_EQ(sw.currentFrame(), on ? MenuScene::NOTIFICATION_ON_FRAME : MenuScene::NOTIFICATION_OFF_FRAME)
            << "and it stays there";
    }
    look("reminders_off");
    // Time for people to arrive on the walk, which gives leaving the game something it could
    // remind the player of.
    game->runSeconds(6);
    tapBeside();
    const int people = wq::PeopleManager::instance()->remainingActor();
    // With nobody there, the empty reminder lists below would prove nothing about the switch.
    ASSERT_GT(people, 0) << "people have come while the menu was open";
    game->goToBackground();
    // Both lists are checked: nothing waits to be shown, and nothing was scheduled and then taken
    // back.
    EXPECT_TRUE(game->notifications->pending().empty());
    EXPECT_TRUE(game->notifications->history().empty());
    EXPECT_EQ(record().peopleNum(), people) << "the walk is still saved";
    game->comeBack();

    openMenuFromTheCounter();
    EXPECT_EQ(menu()->notificationBtn().currentFrame(), MenuScene::NOTIFICATION_OFF_FRAME) << "opens as it was left";
}

// An iPhone whose player refused notifications in the system settings: the switch cannot be
// turned on, and a switch left on goes off when the menu opens.
TEST_F(Menu, OnAnIPhoneWithNotificationsRefusedTheSwitchStaysOff) {
    // The device and the refusal are set before the menu opens, since opening is the moment when
    // the switch is checked against them.
    game->platform.setDevice({"Apple iOS", "iPhone OS 16", "phone", "1"});
    game->notifications->setRegistered(false);
    // The record still says on here, so the change seen after opening is the menu's doing.
    ASSERT_TRUE(record().notificationFlag());
    openMenuFromTheCounter();
    EXPECT_FALSE(record().notificationFlag());
    EXPECT_EQ(menu()->notificationBtn().currentFrame(), MenuScene::NOTIFICATION_OFF_FRAME);
    // Two tries, because a switch that merely flipped would show its fault on one of them.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game->tapOn(menu()->notificationBtn());
        EXPECT_FALSE(record().notificationFlag()) << attempt;
        EXPECT_EQ(menu()->notificationBtn().currentFrame(), MenuScene::NOTIFICATION_OFF_FRAME) << attempt;
    }
    // On this test platform the request can be read in the log, where its title is looked for.
    EXPECT_NE(game->log.find(MenuScene::NOTIFICATION_DIALOG_TITLE), std::string::npos) << "the request was shown";

    tapBeside();
    // Allowed while the menu is closed. One tap then gives on, so reopening must have left the
    // switch off: had it come on by itself, the tap would have turned it off.
    game->notifications->setRegistered(true);
    openMenuFromTheCounter();
    game->tapOn(menu()->notificationBtn());
    EXPECT_TRUE(record().notificationFlag()) << "allowed again in the system settings";
    EXPECT_EQ(menu()->notificationBtn().currentFrame(), MenuScene::NOTIFICATION_ON_FRAME);
}

TEST_F(Menu, PrivacyAndReviewReachTheBrowserWithTheirLinks) {
    openMenuFromTheCounter();
    game->tapOn(menu()->privacyBtn());
    game->tapOn(menu()->reviewBtn());
    const std::vector<std::string> expected = {
        std::string(Config::PRIVACY_URL),
        "https://apps.store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" +
            std::string(Config::IOS_APP_ID) + "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=8"};
    // Compares the whole list, so the order of the two taps counts and an extra page would fail
    // the test.
    EXPECT_EQ(game->platform.openedUrls(), expected);
    EXPECT_TRUE(game->onTop<MenuScene>()) << "the menu stays for the player's return";
}

}  // namespace
