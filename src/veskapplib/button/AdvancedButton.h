#pragma once

#include <string>

#include "vesktoolbox/process/MovieProcess.h"

namespace vesk {

// A button that also reports a long press: once held for `pushedTimeThreshold` updates it
// dispatches PUSHED on itself on every update until it is let go (an auto-repeat at the frame
// rate). It counts only while attached to a manager that is updated. The ordinary click reaches
// its listeners as with any clip; users listen to both.
class AdvancedButton : public MovieProcess {
public:
    static constexpr const char* PUSHED = "AdvancedButton-PUSHED";

    explicit AdvancedButton(std::string id = "", int pushedTimeThreshold = 8);
    // Built from a clip symbol of the asset library.
    AdvancedButton(const std::string& symbol, std::string id, int pushedTimeThreshold = 8);

    void onUpdate(int deltaMilliseconds) override;

    // Updates of holding after which PUSHED starts.
    int pushedTimeThreshold;

private:
    void setUp();
    void press(rt::Event&);
    void letGo(rt::Event&);

    int longPushCounter_ = 0;
    bool pushedFlag_ = false;
    rt::Listener pressListener_{[this](rt::Event& e) { press(e); }};
    rt::Listener letGoListener_{[this](rt::Event& e) { letGo(e); }};
};

}  // namespace vesk
