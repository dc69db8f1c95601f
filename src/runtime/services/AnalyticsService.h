#pragma once

#include <string>

namespace rt {

// The seam to an analytics service: reports, under a property, which screens were viewed.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual bool isSupported() const = 0;
    // Opens the reporting for the property; reports before it are dropped.
    virtual void create(const std::string& propertyId) = 0;
    virtual void screenView(const std::string& name) = 0;
};

}  // namespace rt
