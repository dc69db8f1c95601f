#pragma once

#include <string>

#include "veskapplib/process/TouchMovieProcess.h"

namespace wq {

// The touch gesture of vesk::TouchMovieProcess, set up later instead of at construction: no
// target and both axes disabled until setEventListener and setValidDir, which are called before
// the process is attached. Until setValidDir every drag, and its release speed, keeps only the
// component along its decided axis.
class TouchMovieProcess2 : public vesk::TouchMovieProcess {
public:
    explicit TouchMovieProcess2(std::string id = "");
    // Built from a clip symbol of the asset library.
    TouchMovieProcess2(const std::string& symbol, std::string id);

    using vesk::TouchMovieProcess::setEventListener;
    using vesk::TouchMovieProcess::setValidDir;
};

}  // namespace wq
