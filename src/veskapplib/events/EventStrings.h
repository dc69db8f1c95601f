#pragma once

namespace vesk {

// The application events on the bus.
struct EventStrings {
    static constexpr const char* ACTIVATE = "app_activate";
    static constexpr const char* DEACTIVATE = "app_deactivate";
    static constexpr const char* UPDATE = "app_update";
};

}  // namespace vesk
