#include "runtime/display/Clip.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"

namespace rt {

namespace {
// A frame action that goes to a frame whose action goes back would never end.
constexpr int kMaxActionDepth = 16;
const ClipSymbol kEmptyClip{};
}  // namespace

struct Clip::LayerState {
    std::vector<std::shared_ptr<DisplayObject>> made;  // by instance index, made on first show
    int shown = -1;
    TransformState applied;
    bool hasApplied = false;
};

Clip::Clip() : symbol_(&kEmptyClip) {}

Clip::Clip(const std::string& symbol) : Clip(Runtime::current().library(), symbol) {}

Clip::Clip(const Library& library, const std::string& symbol) : library_(&library) {
    symbol_ = library.findClip(symbol);
    if (!symbol_) throw std::invalid_argument("the asset library has no clip '" + symbol + "'");
    setSymbolName(symbol);
    for (size_t i = 0; i < symbol_->layers.size(); ++i) layers_.push_back(std::make_unique<LayerState>());
    placeChildren();
}

Clip::~Clip() = default;

int Clip::totalFrames() const { return symbol_->totalFrames; }

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [label, frame] : symbol_->labels)
        if (frame <= currentFrame_ && frame > bestFrame) {
            best = label;
            bestFrame = frame;
        }
    return best;
}

int Clip::frameOfLabel(const std::string& label) const {
    auto it = symbol_->labels.find(label);
    return it == symbol_->labels.end() ? 0 : it->second;
}

int Clip::labelFrameOrThrow(const std::string& label) const {
    const int f = frameOfLabel(label);
    if (f == 0) throw std::invalid_argument("clip '" + symbolName() + "' has no label '" + label + "'");
    return f;
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    goTo(frame);
}

void Clip::gotoAndPlay(const std::string& label) { gotoAndPlay(labelFrameOrThrow(label)); }

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    goTo(frame);
}

void Clip::gotoAndStop(const std::string& label) { gotoAndStop(labelFrameOrThrow(label)); }

void Clip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames())); }

void Clip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

void Clip::addFrameScript(int frame, std::function<void()> action) {
    if (action)
        frameScripts_[frame] = std::move(action);
    else
        frameScripts_.erase(frame);
}

void Clip::advanceTimeline() {
    if (firstActionsPending_) {
        firstActionsPending_ = false;
        const int before = currentFrame_;
        const bool wasPlaying = playing_;
        runActions();
        // The first frame was shown from the start; an action that moved or stopped the
        // clip has had its say.
        if (currentFrame_ != before || !wasPlaying || !playing_) return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    goTo(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void Clip::goTo(int frame) {
    firstActionsPending_ = false;
    currentFrame_ = std::clamp(frame, 1, totalFrames());
    placeChildren();
    runActions();
}

void Clip::runActions() {
    if (actionDepth_ >= kMaxActionDepth) return;
    ++actionDepth_;
    const int frame = currentFrame_;
    if (auto it = symbol_->actions.find(frame); it != symbol_->actions.end()) {
        for (const FrameAction& a : it->second) {
            switch (a.kind) {
                case FrameAction::Kind::Stop: playing_ = false; break;
                case FrameAction::Kind::Play: playing_ = true; break;
                case FrameAction::Kind::GotoAndPlay: gotoAndPlay(a.frame); break;
                case FrameAction::Kind::GotoAndStop: gotoAndStop(a.frame); break;
            }
            if (currentFrame_ != frame) break;
        }
    }
    if (currentFrame_ == frame)
        if (auto it = frameScripts_.find(frame); it != frameScripts_.end()) {
            auto script = it->second;  // the script may replace itself
            script();
        }
    --actionDepth_;
}

void Clip::placeChildren() {
    int depth = 0;  // where the next present timeline child goes: above the lower layers' ones
    for (size_t li = 0; li < symbol_->layers.size(); ++li) {
        const TimelineLayer& layer = symbol_->layers[li];
        LayerState& st = *layers_[li];
        auto k = std::upper_bound(layer.keyframes.begin(), layer.keyframes.end(), currentFrame_,
                                  [](int f, const Keyframe& kf) { return f < kf.frame; });
        const Keyframe* key = k == layer.keyframes.begin() ? nullptr : &*(k - 1);
        const int wanted = key ? key->instance : -1;

        TransformState s = key ? key->state : TransformState{};
        const Keyframe* next = k == layer.keyframes.end() ? nullptr : &*k;
        if (key && key->tween && next && next->instance == wanted) {
            const double t = double(currentFrame_ - key->frame) / double(next->frame - key->frame);
            s = TransformState::interpolate(key->state, next->state, key->ease ? key->ease(t) : t);
        }
        if (st.shown != wanted) {
            if (st.shown >= 0) removeChild(st.made[st.shown].get());
            st.shown = wanted;
            st.hasApplied = false;
            if (wanted >= 0) {
                if (st.made.size() < layer.instances.size()) st.made.resize(layer.instances.size());
                auto& obj = st.made[wanted];
                if (!obj) {
                    obj = library_->create(layer.instances[wanted].symbol,
                                           DisplayPlacement{s.x, s.y, s.scaleX, s.scaleY, s.rotation, s.alpha, s.visible});
                    obj->setName(layer.instances[wanted].name);
                    // Placed before its constructor ran: what the constructor changed (a bubble
                    // hiding itself) holds until the timeline's state changes.
                    st.applied = s;
                    st.hasApplied = true;
                }
                addChildAt(obj, depth);
            }
        }
        if (wanted < 0) continue;
        DisplayObject& obj = *st.made[wanted];
        // Code may have taken the child out; the timeline puts it back only on a change.
        if (obj.parent() == this) depth = getChildIndex(&obj) + 1;

        // Applied only when the timeline's own state changes, so a child moved by code stays
        // where the code put it until the timeline moves it again.
        if (st.hasApplied && st.applied == s) continue;
        st.applied = s;
        st.hasApplied = true;
        obj.setPosition(s.x, s.y);
        obj.setScaleX(s.scaleX);
        obj.setScaleY(s.scaleY);
        obj.setRotation(s.rotation);
        obj.setAlpha(s.alpha);
        obj.setVisible(s.visible);
    }
}

}  // namespace rt
