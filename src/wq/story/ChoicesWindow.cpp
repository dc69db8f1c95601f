/*
 * Turns a tap on either of two buttons into a named event on the panel's parent. The constructor
 * wires both buttons to choose, which differs only in the event name it is given. The panel
 * neither remembers the choice nor hides itself; that is left to the parent.
 */
#include "wq/story/ChoicesWindow.h"


#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "wq/story/IntroScene.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> BTN1{"btn1"};
const rt::ArtPart<rt::DisplayObject> BTN2{"btn2"};
const rt::ArtPart<rt::TextField> MES1{"mes1"};
const rt::ArtPart<rt::TextField> MES2{"mes2"};

}  // namespace

rt::ArtDeclaration ChoicesWindow::art() { return {SYMBOL, {BTN1, BTN2, MES1, MES2}}; }

ChoicesWindow::ChoicesWindow(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    btn1_ = requiredChild(BTN1);
    btn2_ = requiredChild(BTN2);
    mes1_ = requiredChild(MES1);
    mes2_ = requiredChild(MES2);
    mes1_->setMouseEnabled(false);
    mes2_->setMouseEnabled(false);
    btn1_->addEventListener(rt::PointerEvent::CLICK, rt::Listener([this](rt::Event& e) { choose(e, IntroScene::SELECT_1); }));
    btn2_->addEventListener(rt::PointerEvent::CLICK, rt::Listener([this](rt::Event& e) { choose(e, IntroScene::SELECT_2); }));
}

void ChoicesWindow::setLabels(const std::string& first, const std::string& second) {
    mes1_->setText(first);
    mes2_->setText(second);
}

void ChoicesWindow::choose(rt::Event& e, const char* choice) {
    // Otherwise the tap would bubble up to IntroScene, which by then may be typing the next line
    // and would complete it at once.
    e.stopPropagation();
    if (auto* scene = parent()) {
        rt::Event chosen(choice);
        scene->dispatchEvent(chosen);
    }
}

}  // namespace wq
