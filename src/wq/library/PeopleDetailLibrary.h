#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/data/PersonData.h"

namespace rt {
class TextField;
}

namespace wq {

class PersonImage;

// One person of the people library shown large: the helped form, the name, the description
// with the voice credit, and a button that plays one of the person's voices. Started with the
// person's record; closed by a tap beside its window.
class PeopleDetailLibrary : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "PeopleDetailLibrary";
    static constexpr double BLIND_ALPHA = 0.8;
    // Where the middle of the picture lies, above the popup's origin.
    static constexpr double PICTURE_MIDDLE_Y = -100;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    explicit PeopleDetailLibrary(bool hasBlind = true);

    // `param` must hold a PersonData (std::invalid_argument otherwise).
    void start(const std::any& param = {}) override;

    // The description followed by the voice credit: on a line of its own, except for the one
    // person whose credit follows the text directly; nothing for an empty credit.
    static std::string describe(const PersonData& data);

    PersonImage& person() const { return *person_; }
    rt::TextField& name() const { return *name_; }
    rt::TextField& description() const { return *description_; }
    rt::DisplayObject& voiceBtn() const { return *voiceBtn_; }
    const std::optional<PersonData>& data() const { return data_; }
    double defaultNameY() const { return defaultNameY_; }

private:
    void onVoice(rt::Event&);

    std::shared_ptr<PersonImage> person_;
    std::shared_ptr<rt::TextField> name_, description_;
    std::shared_ptr<rt::DisplayObject> voiceBtn_;
    std::optional<PersonData> data_;
    double defaultNameY_ = 0;
    rt::Listener voiceListener_{[this](rt::Event& e) { onVoice(e); }};
};

}  // namespace wq
