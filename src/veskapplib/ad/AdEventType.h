#pragma once

namespace vesk {

// Names of the plain events the advert adapters dispatch on the bus, always immediately. The
// reward events and INTERSTITIAL_SHOW are upper case, the interstitial notices lower case.
struct AdEventType {
    static constexpr const char* REWARD_CACHED = "REWARD_CACHED";
    // Watched to the end: the only one the game acts on (the coin popup).
    static constexpr const char* REWARD_COMPLETED = "REWARD_COMPLETED";
    static constexpr const char* REWARD_CLOSE = "REWARD_CLOSE";
    static constexpr const char* REWARD_FAIL_TO_LOAD = "REWARD_FAIL_TO_LOAD";
    static constexpr const char* ON_AUDIO_STARTED = "ON_AUDIO_STARTED";
    static constexpr const char* ON_AUDIO_FINISHED = "ON_AUDIO_FINISHED";
    // Never sent by the game; BaseAdManager shows an interstitial when it hears it.
    static constexpr const char* INTERSTITIAL_SHOW = "INTERSTITIAL_SHOW";
    static constexpr const char* INTERSTITIAL_AD_CLOSED = "interstitial_ad_closed";
    static constexpr const char* INST_RECEIVE_SUCCESS = "inst_receive_success";
    static constexpr const char* INST_RECEIVE_FAILED = "inst_receive_failed";

    // A plain event of that name on the bus, delivered before this returns.
    static void dispatch(const char* name);
};

}  // namespace vesk
