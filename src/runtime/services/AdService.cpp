/*
 * Turns advert notices into trace text and hands them to subscribers. subscribe stores a weak
 * reference to each new listener, and notify first drops the expired references, then calls the
 * live listeners before it returns to the backend that raised the notice.
 */
#include "runtime/services/AdService.h"

#include <algorithm>

namespace rt {

std::string describe(const AdNotice& notice) {
    std::string s;
    switch (notice.format) {
        case AdFormat::Banner: s = "banner"; break;
        case AdFormat::Interstitial: s = "interstitial"; break;
        case AdFormat::Reward: s = "reward"; break;
    }
    switch (notice.kind) {
        case AdNoticeKind::Loaded: s += " loaded"; break;
        case AdNoticeKind::FailedToLoad: s += " failed to load"; break;
        case AdNoticeKind::Shown: s += " shown"; break;
        case AdNoticeKind::Clicked: s += " clicked"; break;
        case AdNoticeKind::Closed: s += " closed"; break;
        case AdNoticeKind::Completed: s += " completed"; break;
        case AdNoticeKind::Incomplete: s += " incomplete"; break;
        case AdNoticeKind::FailedToShow: s += " failed to show"; break;
        case AdNoticeKind::AudioStarted: s += " audio started"; break;
        case AdNoticeKind::AudioFinished: s += " audio finished"; break;
    }
    if (!notice.detail.empty()) s += " (" + notice.detail + ")";
    return s;
}

void AdService::subscribe(const std::shared_ptr<const NoticeListener>& listener) {
    if (!listener) return;
    // Locking compares the listeners themselves, and an expired entry locks to null, which cannot
    // equal the non-null listener checked above.
    const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const auto& w) { return w.lock() == listener; });
    if (!known) listeners_.push_back(listener);
}

void AdService::notify(const AdNotice& notice) {
    std::erase_if(listeners_, [](const auto& w) { return w.expired(); });
    // A copy: a listener may subscribe another, which hears the next notice.
    const auto listeners = listeners_;
    // The lock keeps a listener alive through its own call. One that an earlier listener released
    // in this round locks to null and is skipped.
    for (const auto& w : listeners)
        if (auto l = w.lock()) (*l)(notice);
}

}  // namespace rt
