#pragma once

#include <memory>

#include "veskapplib/scrollpage/BasePage.h"

namespace wq {

// Page 0 of the table: the capsule machine (its art holds `machine`) and the library button.
// The button stays hidden and inert until the card library list exists.
class GachaPage : public vesk::BasePage {
public:
    static constexpr const char* SYMBOL = "GachaPage";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the art has no `libraryBtn`.
    GachaPage();

    const std::shared_ptr<rt::DisplayObject>& libraryBtn() const { return libraryBtn_; }

private:
    std::shared_ptr<rt::DisplayObject> libraryBtn_;
};

}  // namespace wq
