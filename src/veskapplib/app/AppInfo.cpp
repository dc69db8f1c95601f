/*
 * Answers questions about the application and the device by asking the runtime afresh on each
 * call. Without a runtime the descriptor is none and the device strings are empty, so the platform
 * tests are all false. Only the Apple identifier is kept here, shared by the whole process.
 */
#include "veskapplib/app/AppInfo.h"

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"

namespace vesk {

namespace {

std::optional<std::string> appleId;

std::optional<rt::AppDescriptor> descriptor() {
    if (!rt::Runtime::exists()) return std::nullopt;
    return rt::Runtime::current().appDescriptor();
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

std::string AppInfo::manufacturer() {
    return rt::Runtime::exists() ? rt::Runtime::current().platform().device().manufacturer : "";
}

std::string AppInfo::os() { return rt::Runtime::exists() ? rt::Runtime::current().platform().device().os : ""; }

std::optional<std::string> AppInfo::getId() {
    auto d = descriptor();
    if (!d) return std::nullopt;
    return d->id;
}

std::optional<std::string> AppInfo::getPackageName() {
    auto id = getId();
    if (!id) return std::nullopt;
    return "air." + *id;
}

std::optional<std::string> AppInfo::getVersionNumber() {
    auto d = descriptor();
    if (!d) return std::nullopt;
    if (isIOS() && !d->versionLabel.empty()) return d->versionLabel;
    return d->versionNumber;
}

// Matches part of the manufacturer string, with case: "Android Linux" passes, "android" does not.
// The iPad test reads the system string instead.
bool AppInfo::isAndroid() { return contains(manufacturer(), "Android"); }
bool AppInfo::isIOS() { return contains(manufacturer(), "iOS"); }
bool AppInfo::isIPad() { return contains(os(), "iPad"); }

void AppInfo::setAppleID(std::string id) { appleId = std::move(id); }

std::optional<std::string> AppInfo::getAppleID() {
    if (!appleId) rt::Log::write("appleID has not been set.");
    return appleId;
}

}  // namespace vesk
