#pragma once

#include <optional>
#include <string>

namespace vesk {

// What the installed application and the device say about themselves.
class AppInfo {
public:
    // None when the descriptor could not be read.
    static std::optional<std::string> getId();
    // "air." and the id: the package name on Android.
    static std::optional<std::string> getPackageName();
    // On iOS the version label when it is set, else the version number.
    static std::optional<std::string> getVersionNumber();
    static bool isAndroid();
    static bool isIOS();
    static bool isIPad();
    static void setAppleID(std::string id);
    // None, with a trace line, when no identifier was set.
    static std::optional<std::string> getAppleID();

    // The platform's strings, read live (empty without a runtime).
    static std::string manufacturer();
    static std::string os();
};

}  // namespace vesk
