#pragma once

#include <string>
#include <vector>

#include "runtime/services/AnalyticsService.h"

namespace rt {

// Records the property and the screen views; reports nothing. For headless runs and tests.
class FakeAnalyticsService : public AnalyticsService {
public:
    explicit FakeAnalyticsService(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void create(const std::string& propertyId) override { properties_.push_back(propertyId); }
    void screenView(const std::string& name) override { screenViews_.push_back(name); }

    // Every create call's property, in order.
    const std::vector<std::string>& properties() const { return properties_; }
    const std::vector<std::string>& screenViews() const { return screenViews_; }

private:
    bool supported_;
    std::vector<std::string> properties_;
    std::vector<std::string> screenViews_;
};

}  // namespace rt
