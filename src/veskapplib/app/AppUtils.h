#pragma once

#include <optional>
#include <string>

namespace vesk {

// Store pages and the time away.
class AppUtils {
public:
    static constexpr const char* IOS = "iOS";
    static constexpr const char* ANDROID = "Android";
    // The iOS store's web host. A setting of the platform, not of the game; a placeholder here.
    static constexpr const char* IOS_STORE_HOST = "apps.store.example";

    // "iOS", "Android", or none on a desktop or simulator.
    static std::optional<std::string> getOS();
    static bool isEmulator() { return !getOS(); }
    static void gotoMyStore(const std::string& appleID, bool review = false);
    // Opens the store page of the platform it runs on; on a desktop the iOS store's web page.
    static void gotoStore(const std::string& androidID, const std::string& appleID, bool review = false);
    static void gotoGooglePlay(const std::string& androidID);
    // Over https: the plain web address the store once used is not safe to open.
    static void gotoAppStore(const std::string& appleID, bool review = false);
    // Whole seconds since the save record's quit time, truncated toward zero (negative when the
    // clock was set back).
    static int getElapsedTime();
    // Hands the address to the platform (the browser on a desktop); when nothing could open it,
    // a line goes to the log and nothing else happens.
    static void openUrl(const std::string& url);
};

}  // namespace vesk
