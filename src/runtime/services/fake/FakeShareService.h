#pragma once

#include <string>
#include <vector>

#include "runtime/services/ShareService.h"

namespace rt {

// Records each share's text and picture size; shares nothing. For headless runs and tests.
class FakeShareService : public ShareService {
public:
    struct Shared {
        std::string text;
        int width;
        int height;
    };

    explicit FakeShareService(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    // Handed, as a share sheet would be.
    ShareOutcome share(const std::string& text, const BitmapData& image) override;

    const std::vector<Shared>& shares() const { return shares_; }

private:
    bool supported_;
    std::vector<Shared> shares_;
};

}  // namespace rt
