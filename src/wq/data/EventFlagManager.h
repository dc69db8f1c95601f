#pragma once

namespace wq {

// Names for the save record's list of story and event flags.
class EventFlagManager {
public:
    // The opening story has been played to its end.
    static constexpr int INTRO = 0;
    // The completion story has reached its last entry.
    static constexpr int COMPLETE = 1;
    // The player chose to write a review.
    static constexpr int REVIEW = 2;
    // A new record; cleared the first time the launch story closes on a day the shop changed.
    static constexpr int FIRST_LAUNCH = 3;
    static constexpr int MAX = 10;

    static void setFlag(int flag, bool value);
    // False for a flag the list does not hold.
    static bool getFlag(int flag);
    // Appends false until the list holds MAX entries.
    static void checkExpand();
};

}  // namespace wq
