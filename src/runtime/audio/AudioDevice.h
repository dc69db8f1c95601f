#pragma once

namespace rt {

// Where the mix goes. A device with a real output pulls the mix on its own thread; one
// without (headless, or no sound card) is pushed along by the runtime's clock instead, so
// positions and end notices still follow time.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True when a sound card consumes the mix.
    virtual bool isOutputting() const = 0;
    // `ms` of the clock passed: a device without output mixes that much audio into nowhere;
    // one with output ignores it (its callback keeps time).
    virtual void advance(double ms) = 0;
    // Main thread, once, when the engine takes the device: one with output starts pulling the
    // mix here (it is opened paused, so nothing is mixed on two devices while it opens).
    virtual void start() {}
};

}  // namespace rt
