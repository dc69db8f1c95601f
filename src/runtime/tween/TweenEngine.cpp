#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Clock.h"

// Sections: easing curves; built-in and optional properties; the engine.

namespace rt {

namespace {
constexpr double kTimeToleranceMs = 1e-3;
}  // namespace


namespace {

double linear(double t) { return t; }

double easeOutQuad(double t) { return -t * (t - 2); }

double easeOutCubic(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}

// 1 - 2^-10 is 0.999: the end is pinned so a fade really reaches its value.
double easeOutExpo(double t) { return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t); }

// Amplitude 1, period 0.3; the phase shift is period / 4 (asin(1 / amplitude) * period / 2π).
double easeOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    constexpr double period = 0.3;
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period) + 1;
}

struct NamedEasing {
    std::string_view name;
    Easing easing;
};

constexpr std::array<NamedEasing, 5> easings{{
    {"linear", linear},
    {"easeOutQuad", easeOutQuad},
    {"easeOutCubic", easeOutCubic},
    {"easeOutExpo", easeOutExpo},
    {"easeOutElastic", easeOutElastic},
}};

// The appliers below keep a raw pointer to their target: the engine calls them only while it
// holds the target alive (locked from its weak reference).

PropertyFactory displayProperty(double (DisplayObject::*get)() const, void (DisplayObject::*set)(double)) {
    return [get, set](EventDispatcher& target, double end) -> PropertyApplier {
        auto* object = dynamic_cast<DisplayObject*>(&target);
        if (!object) return {};
        const double from = (object->*get)();
        return [object, set, from, end](double eased) { (object->*set)(std::lerp(from, end, eased)); };
    };
}

PropertyApplier makeScale(EventDispatcher& target, double end) {
    auto* object = dynamic_cast<DisplayObject*>(&target);
    if (!object) return {};
    const double fromX = object->scaleX(), fromY = object->scaleY();
    return [object, fromX, fromY, end](double eased) {
        object->setScaleX(std::lerp(fromX, end, eased));
        object->setScaleY(std::lerp(fromY, end, eased));
    };
}

PropertyApplier makeColor(EventDispatcher& target, double end) {
    auto* object = dynamic_cast<DisplayObject*>(&target);
    if (!object) return {};
    const ColorTransform from = object->colorTransform();
    const auto rgb = static_cast<uint32_t>(std::clamp(end, 0.0, double{0xFFFFFF}));
    const ColorTransform to = ColorTransform::tint(rgb, 1);
    // interpolate() at 1 may miss `to` by a rounding step; the end is set as it is.
    return [object, from, to](double eased) {
        object->setColorTransform(eased == 1 ? to : ColorTransform::interpolate(from, to, eased));
    };
}

PropertyApplier makeTextLength(EventDispatcher& target, double end) {
    auto* field = dynamic_cast<TextField*>(&target);
    if (!field) return {};
    // -1 ("show all") counts as the whole text so typing can run from or to it.
    const auto characters = [length = field->length()](double v) { return v < 0 ? double(length) : v; };
    const double from = characters(field->visibleLength()), to = characters(end);
    const int last = static_cast<int>(std::lround(end));
    return [field, from, to, last](double eased) {
        const int typed = static_cast<int>(std::lround(std::lerp(from, to, eased)));
        field->setVisibleLength(eased == 1 ? last : std::max(0, typed));
    };
}

PropertyApplier makeVolume(EventDispatcher& target, double end) {
    auto* channel = dynamic_cast<VolumeTarget*>(&target);
    if (!channel) return {};
    const double from = channel->volume();
    return [channel, from, end](double eased) { channel->setVolume(std::lerp(from, end, eased)); };
}

}  // namespace

std::optional<Easing> easingByName(std::string_view name) {
    for (const NamedEasing& e : easings)
        if (e.name == name) return e.easing;
    return std::nullopt;
}

struct TweenEngine::Tween {
    struct Property {
        std::string name;
        double endValue;
        PropertyApplier apply;  // empty until started, and when the target lacks the property
    };

    std::weak_ptr<EventDispatcher> target;
    // Identity for lookups; compared only while `target` has not expired, since a new object
    // may be given the address of a destroyed one.
    const EventDispatcher* key;
    std::vector<Property> properties;
    double startMs;
    double durationMs;
    Easing easing;
    std::function<void()> onComplete;
    bool started = false;
    bool ended = false;

    bool isLiveTweenOf(const EventDispatcher* t) const { return !ended && key == t && !target.expired(); }
    bool animates(const std::string& name) const {
        return std::any_of(properties.begin(), properties.end(), [&](const Property& p) { return p.name == name; });
    }
    // Closed spans touching at one instant do not overlap, so a fade-in queued by its delay to
    // begin where a fade-out ends leaves the fade-out alone; a zero-length span has nothing but
    // that instant, so touching counts for it.
    bool overlaps(const Tween& other) const {
        const double end = startMs + durationMs, otherEnd = other.startMs + other.durationMs;
        if (durationMs == 0 || other.durationMs == 0) return startMs <= otherEnd && other.startMs <= end;
        return startMs < otherEnd && other.startMs < end;
    }
    // Drops the named properties; a tween that loses its last one ends.
    void dropProperties(const std::function<bool(const std::string&)>& drop) {
        if (properties.empty()) return;
        std::erase_if(properties, [&](const Property& p) { return drop(p.name); });
        if (properties.empty()) ended = true;
    }
};

TweenEngine::TweenEngine(Clock& clock) : clock_(clock) {
    registerProperty("x", displayProperty(&DisplayObject::x, &DisplayObject::setX));
    registerProperty("y", displayProperty(&DisplayObject::y, &DisplayObject::setY));
    registerProperty("scaleX", displayProperty(&DisplayObject::scaleX, &DisplayObject::setScaleX));
    registerProperty("scaleY", displayProperty(&DisplayObject::scaleY, &DisplayObject::setScaleY));
    registerProperty("scale", makeScale);
    registerProperty("rotation", displayProperty(&DisplayObject::rotation, &DisplayObject::setRotation));
    registerProperty("alpha", displayProperty(&DisplayObject::alpha, &DisplayObject::setAlpha));
}

TweenEngine::~TweenEngine() = default;

void TweenEngine::registerProperty(const std::string& name, PropertyFactory factory) {
    if (!factory) throw std::invalid_argument("tween property \"" + name + "\" registered without a factory");
    properties_.insert_or_assign(name, std::move(factory));
}

bool TweenEngine::hasProperty(const std::string& name) const { return properties_.contains(name); }

void TweenEngine::registerColorProperties() { registerProperty("_color", makeColor); }

void TweenEngine::registerTextProperties() { registerProperty("_text_length", makeTextLength); }

void TweenEngine::registerSoundProperties() { registerProperty("_sound_volume", makeVolume); }

void TweenEngine::addTween(const std::shared_ptr<EventDispatcher>& target, const TweenProps& props,
                           TweenOptions options) {
    if (!target) throw std::invalid_argument("addTween: the target is null");
    const std::optional<Easing> easing = easingByName(options.transition);
    if (!easing) throw std::invalid_argument("addTween: unknown transition \"" + options.transition + "\"");
    if (!(options.time >= 0) || !(options.delay >= 0))
        throw std::invalid_argument("addTween: time and delay must be seconds >= 0 (time " +
                                    std::to_string(options.time) + ", delay " + std::to_string(options.delay) + ")");
    auto tween = std::make_unique<Tween>();
    for (const auto& [name, endValue] : props) {
        if (!hasProperty(name)) throw std::invalid_argument("addTween: unknown property \"" + name + "\"");
        tween->properties.push_back({name, endValue, {}});
    }
    tween->target = target;
    tween->key = target.get();
    tween->startMs = clock_.nowMs() + options.delay * 1000;
    tween->durationMs = options.time * 1000;
    tween->easing = *easing;
    tween->onComplete = std::move(options.onComplete);
    takeOverlappingProperties(*tween);
    tweens_.push_back(std::move(tween));
}

void TweenEngine::takeOverlappingProperties(const Tween& newer) {
    for (const auto& older : tweens_)
        if (older->isLiveTweenOf(newer.key) && older->overlaps(newer))
            older->dropProperties([&](const std::string& name) { return newer.animates(name); });
}

void TweenEngine::removeTweens(const EventDispatcher* target) {
    for (const auto& t : tweens_)
        if (t->isLiveTweenOf(target)) t->ended = true;
}

void TweenEngine::removeTweens(const EventDispatcher* target, const std::vector<std::string>& properties) {
    for (const auto& t : tweens_)
        if (t->isLiveTweenOf(target))
            t->dropProperties([&](const std::string& name) {
                return std::find(properties.begin(), properties.end(), name) != properties.end();
            });
}

bool TweenEngine::isTweening(const EventDispatcher* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->isLiveTweenOf(target); });
}

std::size_t TweenEngine::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->ended && !t->target.expired(); }));
}

bool TweenEngine::advance(Tween& tween, double nowMs) {
    const std::shared_ptr<EventDispatcher> target = tween.target.lock();
    if (!target) {
        tween.ended = true;
        return false;
    }
    if (!tween.started) {
        tween.started = true;
        for (Tween::Property& p : tween.properties) p.apply = properties_.at(p.name)(*target, p.endValue);
    }
    // Within a microsecond of the end is the end: frame times are sums of 1000/fps.
    const bool atEnd = nowMs >= tween.startMs + tween.durationMs - kTimeToleranceMs;
    const double progress = atEnd ? 1.0 : std::clamp((nowMs - tween.startMs) / tween.durationMs, 0.0, 1.0);
    const double eased = progress == 1 ? 1.0 : tween.easing(progress);
    for (const Tween::Property& p : tween.properties)
        if (p.apply) p.apply(eased);
    return progress == 1;
}

void TweenEngine::update(double nowMs) {
    // Only the tweens present now: one added by a callback below is first moved next update.
    const std::size_t present = tweens_.size();
    for (std::size_t i = 0; i < present; ++i) {
        // By index and pointer: a callback's addTween may reallocate the vector, never the tween.
        Tween& tween = *tweens_[i];
        if (tween.ended || nowMs < tween.startMs - kTimeToleranceMs || !advance(tween, nowMs)) continue;
        tween.ended = true;
        if (const std::function<void()> done = std::move(tween.onComplete)) done();
    }
    std::erase_if(tweens_, [](const auto& t) { return t->ended || t->target.expired(); });
}

}  // namespace rt
