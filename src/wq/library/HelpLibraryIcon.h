#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "wq/data/PersonData.h"

namespace rt {
class TextField;
}

namespace wq {

class PersonImage;

// One person of the people library: the helped form of the person's variant fitted to the
// icon's picture area and its number, a black silhouette until the person has been helped once.
// Drawn as a cached bitmap. An unlocked icon opens the person's detail.
class HelpLibraryIcon : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "HelpLibraryIcon";
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    explicit HelpLibraryIcon(PersonData data);

    // Locked while the person's help count is 0.
    void update();
    // True paints every pixel of the picture black, alpha kept; false restores its colours.
    void setSilhouette(bool locked);

    const PersonData& data() const { return data_; }
    bool silhouette() const { return silhouette_; }
    PersonImage& image() const { return *image_; }
    rt::DisplayObject& iconMask() const { return *iconMask_; }
    rt::TextField& no() const { return *no_; }

private:
    void onTap(rt::Event&);

    PersonData data_;
    std::shared_ptr<PersonImage> image_;
    std::shared_ptr<rt::DisplayObject> iconMask_;
    std::shared_ptr<rt::TextField> no_;
    bool silhouette_ = false;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
