#include "wq/story/ChoicesWindow.h"

#include <stdexcept>

#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "wq/story/IntroScene.h"

namespace wq {

namespace {

template <class T>
std::shared_ptr<T> requireChild(const rt::Container& parent, const std::string& symbol, const std::string& name) {
    auto child = parent.child<T>(name);
    if (!child) throw std::invalid_argument(symbol + ": the artwork has no '" + name + "' of the expected kind");
    return child;
}

}  // namespace

ChoicesWindow::ChoicesWindow(const rt::Library& library, const std::string& symbol) : rt::Clip(library, symbol) {
    btn1_ = requireChild<rt::DisplayObject>(*this, symbol, "btn1");
    btn2_ = requireChild<rt::DisplayObject>(*this, symbol, "btn2");
    mes1_ = requireChild<rt::TextField>(*this, symbol, "mes1");
    mes2_ = requireChild<rt::TextField>(*this, symbol, "mes2");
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
