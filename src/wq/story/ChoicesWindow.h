#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class Library;
class TextField;
}  // namespace rt

namespace wq {

// The story's two-button choice panel. A tap on `btn1` sends IntroScene::SELECT_1 to the
// panel's parent at once, `btn2` SELECT_2; the tap stops at the panel, so the story does not
// also take it as a tap on itself. The labels `mes1` and `mes2` lie over the buttons and let
// taps through to them.
class ChoicesWindow : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "ChoicesWindow";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol lacks `btn1`, `btn2`, `mes1` or `mes2`.
    explicit ChoicesWindow(const rt::Library& library, const std::string& symbol = SYMBOL);

    void setLabels(const std::string& first, const std::string& second);

    rt::DisplayObject& btn1() const { return *btn1_; }
    rt::DisplayObject& btn2() const { return *btn2_; }
    rt::TextField& mes1() const { return *mes1_; }
    rt::TextField& mes2() const { return *mes2_; }

private:
    void choose(rt::Event& e, const char* choice);

    std::shared_ptr<rt::DisplayObject> btn1_;
    std::shared_ptr<rt::DisplayObject> btn2_;
    std::shared_ptr<rt::TextField> mes1_;
    std::shared_ptr<rt::TextField> mes2_;
};

}  // namespace wq
