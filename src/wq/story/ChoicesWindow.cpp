#include "wq/story/ChoicesWindow.h"


#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "wq/story/IntroScene.h"

namespace wq {

ChoicesWindow::ChoicesWindow(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    btn1_ = requiredChild<rt::DisplayObject>("btn1");
    btn2_ = requiredChild<rt::DisplayObject>("btn2");
    mes1_ = requiredChild<rt::TextField>("mes1");
    mes2_ = requiredChild<rt::TextField>("mes2");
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
    e.stopPropagation();
    if (auto* scene = parent()) {
        rt::Event chosen(choice);
        scene->dispatchEvent(chosen);
    }
}

}  // namespace wq
