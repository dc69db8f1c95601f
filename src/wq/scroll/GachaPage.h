#pragma once

#include <memory>

#include "runtime/display/Event.h"
#include "veskapplib/scrollpage/BasePage.h"

namespace wq {

// Page 0 of the table: the capsule machine (its art holds `machine`) and the library button,
// which opens the card library list over the blurred counter, the shopkeeper frozen meanwhile.
class GachaPage : public vesk::BasePage {
public:
    static constexpr const char* SYMBOL = "GachaPage";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the art has no `libraryBtn`.
    GachaPage();

    const std::shared_ptr<rt::DisplayObject>& libraryBtn() const { return libraryBtn_; }

private:
    void openLibrary();

    std::shared_ptr<rt::DisplayObject> libraryBtn_;
    rt::Listener libraryTap_{[this](rt::Event&) { openLibrary(); }};
};

}  // namespace wq
