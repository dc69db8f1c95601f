#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/time/Timer.h"

namespace rt {
class Library;
}

namespace wq {

// The shopkeeper: her own timeline is the idle sway (label "normal", looped by the frame
// actions at 52 and 62), `face.eye` blinks every 2 s and `face.mouth` talks. A tap makes her
// say a random line in the bubble. After death() she ignores everything for the rest of the run.
//
// She stands on a layer of the counter's zoom timeline, which sets her alpha back from its
// keyframes whenever it moves; once dead, her alpha therefore only ever goes down: each frame,
// before she is drawn, whatever the timeline restored is undone.
class Baba : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "Baba";
    static constexpr const char* LABEL_NORMAL = "normal";
    static constexpr int EYE_OPEN = 1;
    static constexpr int EYE_CLOSED = 5;
    static constexpr int MOUTH_CLOSED = 1;
    static constexpr int MOUTH_TALK = 2;
    static constexpr int MOUTH_GRIN = 3;
    // The talking animation on the mouth's talking frame.
    static constexpr const char* PAKU = "paku";
    static constexpr double BLINK_INTERVAL_MS = 2000;
    static constexpr double BLINK_LENGTH_MS = 10;
    static constexpr int WHITE = 0xFFFFFF;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument when the symbol lacks `face`, `face.eye` or `face.mouth`.
    explicit Baba(const rt::Library& library, const std::string& symbol = SYMBOL);
    ~Baba() override;

    // The shopkeeper last built or added to the display; null when she is gone.
    static Baba* instance() { return instance_; }

    // Her mouth moves until stopTalk, however long that is.
    void startTalk();
    void stopTalk();
    void startBlink();
    void stopBlink();
    void startAll();
    void stopAll();
    void eyeChange(int frame);
    void mouthChange(int frame);
    // Hides the eyes, tints her white over 1 s and fades her out over 5 s after 1 s.
    void death();

    bool deathFlag() const { return deathFlag_; }
    rt::Clip& face() const { return *face_; }
    rt::Clip& eye() const { return *eye_; }
    rt::Clip& mouth() const { return *mouth_; }

    // Her parent's timeline is advanced before her in every frame: a dead shopkeeper takes back
    // the alpha it restored here.
    void advanceTimeline() override;

private:
    void onAddedToStage();
    void onClick();
    void onBlink();
    void onBlinkEnd();

    static Baba* instance_;
    std::shared_ptr<rt::Clip> face_;
    std::shared_ptr<rt::Clip> eye_;
    std::shared_ptr<rt::Clip> mouth_;
    rt::Timer blinkTimer_;
    rt::Timer blinkTimer2_;
    bool deathFlag_ = false;
    // The lowest alpha her fade has reached since her death.
    double deadAlpha_ = 1;
};

// Makes the library build `Baba`, `BabaMessage` and the two self-ending mouth clips as their
// classes; the game's start-up calls it once the library is loaded.
void bindBabaSymbols(rt::Library& library);

}  // namespace wq
