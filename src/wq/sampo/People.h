#pragma once

#include <cstdint>
#include <memory>

#include "runtime/display/Event.h"
#include "wq/data/PersonData.h"
#include "wq/sampo/Actor.h"

namespace wq {

class GraphicalNumbers;
class PersonImage;

// A troubled person on the walk. It fades in over 0.5 s, during which taps do nothing; a tap
// afterwards either helps the person (the help item is owned, or none is needed) or sends the
// person away with nothing. Either way the person stops counting for the manager at once and
// leaves the layer when its exit is over.
//
// A help, from the tap: help count, effect 12, white tint over 0.3 s → at 0.3 s effect 6, the
// payout, the helped picture, the voice and the payout number over the head; the tint goes
// over 1 s → from 1.8 s a 0.3 s fade → at 2.1 s off the layer.
class People : public Actor {
public:
    static constexpr const char* SYMBOL = "People";
    static rt::ArtDeclaration art();

    // The two reactions to a tap.
    static constexpr int NONE = 0;
    static constexpr int OK = 1;

    static constexpr double FADE_IN_SECONDS = 0.5;
    static constexpr double LEAVE_SECONDS = 1;
    static constexpr uint32_t HELP_COLOR = 16777215;
    static constexpr double TINT_SECONDS = 0.3;
    static constexpr double UNTINT_SECONDS = 1;
    // From the end of the tint.
    static constexpr double FADE_OUT_DELAY_SECONDS = 1.5;
    static constexpr double FADE_OUT_SECONDS = 0.3;
    static constexpr int HELP_SE = 12;
    static constexpr int PAY_SE = 6;
    // Between the payout number and the top of the picture.
    static constexpr double NUM_GAP = 20;

    // A person for `manager`, already fading in: `id` 1 to PersonData::MAX, or -1 for the
    // weighted draw of who appears (DataManager::getAppearPersonID). Throws
    // std::invalid_argument for another id, or when the symbol lacks one of its parts.
    static std::shared_ptr<People> create(BaseActorManager& manager, int id = -1);

    int personID() const { return data_.id; }
    const PersonData& data() const { return data_; }
    PersonImage& image() const { return *image_; }
    GraphicalNumbers& num() const { return *num_; }

    // What a tap would do now: OK when the player owns the person's item or it needs none.
    int reaction() const;
    // The coins a help pays now: the person's own, or for PersonData::HIGURASI the balance.
    int payout() const;

private:
    People(BaseActorManager& manager, int id);
    BaseActorManager& manager() const { return *actorManager(); }

    void onTap(rt::Event&);
    void help();
    void sendAway();
    void pay();
    void stopTakingTaps();
    void leaveLayer();

    PersonData data_;
    std::shared_ptr<PersonImage> image_;
    std::shared_ptr<GraphicalNumbers> num_;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
