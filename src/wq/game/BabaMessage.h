#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
class Library;
class TextField;
}  // namespace rt

namespace wq {

// The shopkeeper's speech bubble: a message drops in by 50 with a bounce over 1 s while she
// talks, then fades out over 1 s and hides. A new message restarts it at once.
class BabaMessage : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "BabaMessage";
    static constexpr double DROP = 50;
    static constexpr double DROP_SECONDS = 1;
    static constexpr double FADE_SECONDS = 1;
    static rt::ArtDeclaration art();

    // Hidden until the first message. Throws std::invalid_argument when the symbol has no
    // text field `txt`.
    explicit BabaMessage(const rt::Library& library, const std::string& symbol = SYMBOL);
    ~BabaMessage() override;

    // The bubble last built; null when it is gone.
    static BabaMessage* instance() { return instance_; }

    // Refused once the shopkeeper has vanished.
    void start(const std::string& text);

    rt::TextField& txt() const { return *txt_; }
    // The text field's laid-out top, taken at construction.
    double baseTextY() const { return baseTextY_; }
    // The bubble's laid-out y, taken at construction.
    double baseY() const { return baseY_; }

private:
    void fadeOut();

    static BabaMessage* instance_;
    std::shared_ptr<rt::TextField> txt_;
    double baseY_ = 0;
    double baseTextY_ = 0;
};

}  // namespace wq
