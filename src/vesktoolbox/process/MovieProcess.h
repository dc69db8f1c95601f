#pragma once

#include "runtime/display/Clip.h"
#include "vesktoolbox/process/IProcess.h"

namespace vesk {

// A timeline clip that is also a process (scenes, pages, buttons, touch widgets). Pausing it
// also switches pointer input to its children off, so a paused clip ignores taps on its content.
class MovieProcess : public rt::Clip, public IProcess {
public:
    // An empty clip.
    explicit MovieProcess(std::string id = "") : IProcess(std::move(id)) {}
    // Built from a clip symbol of the asset library.
    MovieProcess(const std::string& symbol, std::string id) : rt::Clip(symbol), IProcess(std::move(id)) {}

    void setPaused(bool v) override;
};

}  // namespace vesk
