/*
 * Steps through a script one entry at a time. After the opening fade, nextCommand fetches the
 * entry at serif_ and types a line, changes the stage, ends the story or offers a choice. Control
 * comes back to it from a tap, a selection or the end of a stage flash, and mode_ decides whether
 * a tap or a selection counts. The entry stays in cmd_ until the next fetch, because typing ends
 * long after the fetch and still needs it.
 */
#include "wq/story/IntroScene.h"

#include <stdexcept>
#include <typeinfo>

#include "Config.h"
#include "FadeProcess.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/app/AppUtils.h"
#include "veskapplib/app/Document.h"
#include "veskapplib/process/FlashProcess.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/scene/SceneParam.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/data/EventFlagManager.h"
#include "wq/gacha/Title.h"
#include "wq/game/Baba.h"
#include "wq/sound/SoundManager.h"
#include "wq/story/ChoicesWindow.h"

namespace wq {

namespace {

constexpr uint32_t BLACK = 0x000000;
constexpr int OPENING_SCRIPT = 0;
constexpr int OPENING_MUSIC = 0;
constexpr int STORY_MUSIC = 1;

// The shopkeeper is on the stage only once the counter exists: the opening lines before the
// change of stage have no one to drive.
Baba* shopkeeper() { return Baba::instance(); }

const rt::ArtPart<rt::TextField> TEXT_FIELD{"textField"};
const rt::ArtPart<rt::Clip> PAGE_SKIP{"pageSkip"};
const rt::ArtPart<ChoicesWindow> SELECT2{"select2"};

}  // namespace

rt::ArtDeclaration IntroScene::art() { return {SYMBOL, {TEXT_FIELD, PAGE_SKIP, SELECT2}}; }

IntroScene::IntroScene() : vesk::PopupScene(SYMBOL, false, 1, true) {
    textField_ = requiredChild(TEXT_FIELD);
    pageSkip_ = requiredChild(PAGE_SKIP);
    select2_ = requiredChild(SELECT2);
    setPosition(240, 427);
    auto& listeners = eventListenerManager();
    listeners.addToListTheEventListener(this, rt::PointerEvent::CLICK, tapListener_);
    listeners.addToListTheEventListener(this, SELECT_1, select1Listener_);
    listeners.addToListTheEventListener(this, SELECT_2, select2Listener_);
}

// The typing tween calls back into the scene.
IntroScene::~IntroScene() {
    // A scene destroyed when no runtime exists skips the removal, since current() would have
    // nothing to give.
    if (rt::Runtime::exists()) rt::Runtime::current().tweens().removeTweens(textField_.get());
}

void IntroScene::bindSymbols(rt::Library& library) {
    const rt::Library* lib = &library;
    library.bindClass(ChoicesWindow::SYMBOL, [lib] { return std::make_shared<ChoicesWindow>(*lib); });
}

void IntroScene::start(const std::any& param) {
    // Read before anything else, so a wrong parameter throws while the scene's state is still
    // untouched.
    const int script = vesk::paramAs<int>(param, SYMBOL, "a script number (int)");
    vesk::PopupScene::start(param);
    scenarioType_ = script;
    select2_->setVisible(false);
    selectMode_ = 0;
    // A line left typing by an earlier start would otherwise report its end into the new run.
    rt::Runtime::current().tweens().removeTweens(textField_.get());
    typing_ = false;
    textField_->setText("");
    pageSkip_->setVisible(false);
    serif_ = 1;
    // Taps do nothing in this mode, so the script cannot advance before the fade calls
    // nextCommand.
    mode_ = MODE_NONE;
    SoundManager::playBGM(scenarioType_ == OPENING_SCRIPT ? OPENING_MUSIC : STORY_MUSIC);
    processManager().attach(std::make_shared<FadeProcess>("OUT", OPENING_FADE_SECONDS, BLACK, [this] { nextCommand(); }));
}

void IntroScene::nextCommand() {
    // The last choice, 0 before any, goes into each fetch and stays in force until another choice
    // or a restart.
    cmd_ = IntroTextData::getData(scenarioType_, serif_, selectMode_);
    // Only the first match of mes, stage, scene and select is acted on. The review and voice
    // fields further down are handled in addition to it.
    if (cmd_.mes) {
        mode_ = MODE_MES;
        showLine();
    } else if (cmd_.stage) {
        mode_ = MODE_NONE;
        // The counter comes in under the black: its art is drawn while the black rises.
        vesk::SceneManager::drawAhead<Title>();
        processManager().attach(std::make_shared<vesk::FlashProcess>(
            "", BLACK, FLASH_SECONDS, FLASH_SECONDS, [this] { onStageChange(); }, [this] { nextCommand(); }));
    } else if (cmd_.scene) {
        mode_ = MODE_NONE;
        // Set as the closing flash is about to start, so the flag does not depend on the story
        // reaching its pop.
        if (scenarioType_ == OPENING_SCRIPT) EventFlagManager::setFlag(EventFlagManager::INTRO, true);
        // On the main manager: the flash outlives the story, whose pop it covers.
        vesk::Document::instance()->mainProcessManager().attach(std::make_shared<vesk::FlashProcess>(
            "", BLACK, FLASH_SECONDS, FLASH_SECONDS, [this] { onEnd(); }));
    } else if (cmd_.select) {
        mode_ = MODE_SELECT;
        select2_->setLabels(cmd_.mes1.value_or(""), cmd_.mes2.value_or(""));
        select2_->setVisible(true);
    }
    if (cmd_.review) vesk::AppUtils::gotoMyStore(std::string(Config::IOS_APP_ID), true);
    if (cmd_.voice) vesk::SoundSystem::playVoice(*cmd_.voice);
    // Whatever fetches next relies on this step: after entry 1 it stands at 2.
    ++serif_;
}

void IntroScene::showLine() {
    if (Baba* baba = shopkeeper()) {
        if (cmd_.talk) baba->startTalk();
        if (cmd_.eye) baba->eyeChange(*cmd_.eye);
        if (cmd_.death) baba->death();
    }
    currentText_ = *cmd_.mes;
    textField_->setText(currentText_);
    // The whole text is in the field from the start but hidden; the tween raises the visible
    // length from 0 to the full length.
    textField_->setVisibleLength(0);
    typing_ = true;
    const int length = textField_->length();
    // The time grows with the text, which keeps the speed constant: 25 characters take 25 * 0.08 =
    // 2 seconds.
    rt::Runtime::current().tweens().addTween(
        textField_, {{"_text_length", length}},
        {.time = SECONDS_PER_CHARACTER * length, .transition = "linear", .onComplete = [this] { onTypingEnd(); }});
}

void IntroScene::onTypingEnd() {
    typing_ = false;
    // Lifts the limit on visible characters, which matters when a tap cut the typing short.
    textField_->setVisibleLength(-1);
    if (cmd_.talk)
        if (Baba* baba = shopkeeper()) baba->stopTalk();
    pageSkip_->setVisible(true);
}

void IntroScene::onStageChange() {
    // The last line stays on screen until here, because a stage entry does not go through
    // showLine.
    textField_->setText("");
    vesk::SceneManager::baseChange(typeid(Title));
}

void IntroScene::onEnd() { pop(); }

void IntroScene::onTap(rt::Event&) {
    if (mode_ != MODE_MES) return;
    if (typing_) {
        // A removed tween no longer reports its end, so onTypingEnd is called directly. This tap
        // only completes the line; the next one advances.
        rt::Runtime::current().tweens().removeTweens(textField_.get());
        onTypingEnd();
        return;
    }
    vesk::SoundSystem::playSE(TAP_SE);
    pageSkip_->setVisible(false);
    nextCommand();
}

void IntroScene::onSelect(int choice) {
    if (mode_ != MODE_SELECT) return;
    vesk::SoundSystem::playSE(TAP_SE);
    select2_->setVisible(false);
    pageSkip_->setVisible(false);
    // Must be set before nextCommand, which passes it to the script lookup.
    selectMode_ = choice;
    nextCommand();
}

}  // namespace wq
