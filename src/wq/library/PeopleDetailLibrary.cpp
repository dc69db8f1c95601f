/*
 * Fills a popup with one person's record. The constructor resolves the artwork's children and
 * wires the voice button. start() then unpacks the record, passes it to the picture and the text
 * fields, and keeps its own copy, which onVoice() reads when the button is tapped. describe()
 * depends on its argument alone, so the text can be built without a scene.
 */
#include "wq/library/PeopleDetailLibrary.h"

#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "veskapplib/scene/SceneParam.h"
#include "vesktoolbox/utils/TextFieldUtils.h"
#include "wq/game/PersonImage.h"

namespace wq {

namespace {

const rt::ArtPart<PersonImage> PERSON{"person"};
const rt::ArtPart<rt::TextField> NAME{"_name"};
const rt::ArtPart<rt::TextField> DESCRIPTION{"description"};
const rt::ArtPart<rt::DisplayObject> VOICE_BTN{"voiceBtn"};

constexpr const char* CREDIT = "CV:";

// A list counts as a credit whatever its entries hold; only a single empty value means there is
// none. The credit line and the button's visibility both follow this test.
bool hasCredit(const PersonData& data) { return data.cv.isList() || !data.cv.value().empty(); }

}  // namespace

rt::ArtDeclaration PeopleDetailLibrary::art() { return {SYMBOL, {PERSON, NAME, DESCRIPTION, VOICE_BTN}}; }

PeopleDetailLibrary::PeopleDetailLibrary(bool hasBlind)
    : vesk::PopupScene(SYMBOL, hasBlind, BLIND_ALPHA, true),
      person_(requiredChild(PERSON)),
      name_(requiredChild(NAME)),
      description_(requiredChild(DESCRIPTION)),
      voiceBtn_(requiredChild(VOICE_BTN)) {
    setPosition(240, 427);
    // Read before any name is set, so each start() centres the name from its place in the artwork.
    defaultNameY_ = name_->y();
    person_->setMouseEnabled(false);
    person_->setMouseChildren(false);
    description_->setMouseEnabled(false);
    voiceBtn_->addEventListener(rt::PointerEvent::CLICK, voiceListener_);
}

std::string PeopleDetailLibrary::describe(const PersonData& data) {
    std::string text = data.description.at(data.type);
    // This one credit is written straight after the text, as the person mumbles on.
    if (data.id == PersonData::AGO) return text + CREDIT + data.cv.at(data.type);
    if (hasCredit(data)) text += std::string("\n") + CREDIT + data.cv.at(data.type);
    return text;
}

void PeopleDetailLibrary::start(const std::any& param) {
    // Unpacked before the base class starts, so a wrong parameter throws while the popup is still
    // untouched.
    PersonData data = vesk::paramAs<PersonData>(param, SYMBOL, "a person's record (PersonData)");
    vesk::PopupScene::start(param);
    person_->setData(data);
    person_->setImage(true);
    name_->setText(data.name.at(data.type));
    vesk::setTextFieldVerticalCenter(*name_, defaultNameY_);
    description_->setText(describe(data));
    voiceBtn_->setVisible(hasCredit(data));
    const rt::Rect shown = person_->getBounds(this);
    // The bounds are taken in the popup's coordinates once the picture is set, as they depend on
    // it. With y at 0 and bounds from -60 to 140 the middle is 40, so y becomes -140 and the
    // middle lands on -100.
    person_->setY(person_->y() + PICTURE_MIDDLE_Y - (shown.y + shown.height / 2));
    data_ = std::move(data);
}

void PeopleDetailLibrary::onVoice(rt::Event&) {
    if (data_) data_->playVoice();
}

}  // namespace wq
