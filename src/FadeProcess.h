#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "vesktoolbox/process/IProcess.h"

// A one-way fade of a full-screen cover: "OUT" starts covered and reveals the picture, "IN"
// covers it; the callback runs when the fade is complete, as the cover goes.
class FadeProcess : public vesk::Process {
public:
    FadeProcess(std::string type, double time, uint32_t color = 0, std::function<void()> callback = nullptr,
                std::string id = "");
    ~FadeProcess() override;

    void onInitialize() override;
    const std::shared_ptr<rt::Shape>& shape() const { return shape_; }

private:
    std::shared_ptr<rt::Shape> shape_;
    uint32_t color_;
    std::string type_;
    double time_;
    std::function<void()> callback_;
};
