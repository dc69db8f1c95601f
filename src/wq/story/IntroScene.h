#pragma once

#include <any>
#include <memory>
#include <string>

#include "IntroTextData.h"
#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace rt {
class Clip;
class Library;
class TextField;
}  // namespace rt

namespace wq {

class ChoicesWindow;

// The story popup: plays one script of IntroTextData entry by entry over the scene below. It
// has no blind, so the counter stays visible behind the text; its back-hit window catches taps
// anywhere on the screen but never closes it. Started with the script number (int).
class IntroScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "IntroScene";
    static rt::ArtDeclaration art();
    static constexpr const char* SELECT_1 = "select_1";
    static constexpr const char* SELECT_2 = "select_2";

    static constexpr int MODE_NONE = 0;
    static constexpr int MODE_MES = 1;
    static constexpr int MODE_SELECT = 2;

    static constexpr double SECONDS_PER_CHARACTER = 0.08;
    static constexpr double OPENING_FADE_SECONDS = 1;
    static constexpr double FLASH_SECONDS = 1;
    static constexpr int TAP_SE = 0;

    // Built from the symbol "IntroScene" of the current runtime's library; throws
    // std::invalid_argument when it lacks `textField`, `pageSkip` or `select2`.
    IntroScene();
    ~IntroScene() override;
    // Makes the library build the choice panel as ChoicesWindow.
    static void bindSymbols(rt::Library& library);

    // Plays script `param` (an int) from its first entry; throws std::invalid_argument for any
    // other parameter.
    void start(const std::any& param = {}) override;

    int mode() const { return mode_; }
    int scenarioType() const { return scenarioType_; }
    int serif() const { return serif_; }
    int selectMode() const { return selectMode_; }
    bool isTyping() const { return typing_; }
    rt::TextField& textField() const { return *textField_; }
    rt::Clip& pageSkip() const { return *pageSkip_; }
    ChoicesWindow& choices() const { return *select2_; }

protected:
    // The story cannot be dismissed by a tap beside its window.
    void onBackWindowEvent(rt::Event&) override {}

private:
    void nextCommand();
    void showLine();
    void onTypingEnd();
    void onStageChange();
    void onEnd();
    void onTap(rt::Event& e);
    void onSelect(int choice);

    std::shared_ptr<rt::TextField> textField_;
    std::shared_ptr<rt::Clip> pageSkip_;
    std::shared_ptr<ChoicesWindow> select2_;

    int scenarioType_ = 0;
    int serif_ = 1;
    int selectMode_ = 0;
    int mode_ = MODE_NONE;
    bool typing_ = false;
    IntroTextData::Entry cmd_;
    std::string currentText_;

    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
    rt::Listener select1Listener_{[this](rt::Event&) { onSelect(1); }};
    rt::Listener select2Listener_{[this](rt::Event&) { onSelect(2); }};
};

}  // namespace wq
