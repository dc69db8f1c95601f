#pragma once

#include <array>
#include <optional>
#include <string>

// The story scripts (assets/data/stories.json), addressed by script number, line number and
// the choice made. Script 0 is the opening story; scripts 9, 10 and 16 belong to no pool and
// never play.
class IntroTextData {
public:
    // The launch stories, one drawn uniformly per launch.
    static constexpr std::array<int, 17> NORMAL_NUM = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 17, 18, 20, 21};
    // The completion story.
    static constexpr int COMPLETE_NUM = 19;

    // One entry of a script: the story scene tests its keys by presence.
    struct Entry {
        std::optional<std::string> mes;
        std::optional<std::string> talk;
        std::optional<int> eye;
        std::optional<bool> death;
        std::optional<double> stage;
        std::optional<std::string> scene;
        std::optional<bool> select;
        std::optional<std::string> mes1;
        std::optional<std::string> mes2;
        std::optional<bool> review;
        std::optional<int> voice;

        bool empty() const;
        bool operator==(const Entry&) const = default;
    };

    // A new entry for the script, the line (from 1) and the choice (1 or 2 once made; 0 or -1
    // before). Lines before a script's choice are the same on either branch; a line of a branch
    // needs its choice. A combination the table does not define gives an empty entry.
    // Fetching the end entry of the completion story sets the flag COMPLETE, and fetching the end
    // entry that opens the review page sets REVIEW: both need the save record. Throws
    // wq::ContentError when the story file is unreadable or malformed.
    static Entry getData(int script, int line, int choice = -1);
};
