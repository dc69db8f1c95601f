#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/EventDispatcher.h"

namespace rt {

class Clock;

// Maps linear progress (0..1) to eased progress; 0 -> 0 and 1 -> 1, may overshoot between.
using Easing = double (*)(double);
// "easeOutCubic", "easeOutElastic", "easeOutExpo", "easeOutQuad", "linear"; none for another name.
std::optional<Easing> easingByName(std::string_view name);

// Something a tween can move the volume of (a sound channel).
class VolumeTarget {
public:
    virtual ~VolumeTarget() = default;
    virtual double volume() const = 0;
    virtual void setVolume(double v) = 0;
};

using TweenProps = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
    double time = 0;   // seconds
    double delay = 0;  // seconds
    std::string transition = "easeOutExpo";
    std::function<void()> onComplete = nullptr;
};

// A property's animation once started: applies the eased progress (start values are captured
// by the factory when the tween starts, after its delay).
using PropertyApplier = std::function<void(double eased)>;
// Makes the applier for one target and end value; returns an empty applier when the target
// does not have the property (the property is then skipped).
using PropertyFactory = std::function<PropertyApplier(EventDispatcher& target, double endValue)>;

// Tweens run on the clock, not on anyone's updates: update(now) moves every tween to `now`.
class TweenEngine {
public:
    explicit TweenEngine(Clock& clock);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    // Built in: "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha" of display objects.
    void registerProperty(const std::string& name, PropertyFactory factory);
    bool hasProperty(const std::string& name) const;
    // "_color": tints a display object fully towards 0xRRGGBB. "_text_length": the number of
    // characters a text field shows (typing).
    void registerColorProperties();
    void registerTextProperties();
    // "_sound_volume": the volume of a VolumeTarget.
    void registerSoundProperties();

    // Throws std::invalid_argument for a null target, a negative time or delay, or an unknown
    // transition or property name. A property that an older tween of the same target animates
    // over an overlapping time is taken from it; a tween left with no property ends without its
    // callback.
    void addTween(const std::shared_ptr<EventDispatcher>& target, const TweenProps& props, TweenOptions options);
    // Ends every tween of the target, or only the named properties, without callbacks.
    void removeTweens(const EventDispatcher* target);
    void removeTweens(const EventDispatcher* target, const std::vector<std::string>& properties);
    bool isTweening(const EventDispatcher* target) const;
    std::size_t count() const;

    // Moves every tween to `nowMs`; completed tweens are removed and their callbacks run,
    // in the order the tweens were added. Tweens added by a callback start from now.
    void update(double nowMs);

private:
    struct Tween;
    // Takes the properties `newer` animates from the older tweens of its target that overlap it.
    void takeOverlappingProperties(const Tween& newer);
    // Moves one tween to `nowMs`; true when it reached its end.
    bool advance(Tween& tween, double nowMs);

    Clock& clock_;
    std::map<std::string, PropertyFactory> properties_;
    // In the order added. An ended tween is only marked (callbacks may end tweens while update()
    // walks the list) and swept at the end of update().
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace rt
