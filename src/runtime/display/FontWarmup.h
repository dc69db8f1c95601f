#pragma once

#include <chrono>
#include <deque>
#include <set>
#include <string>
#include <tuple>

namespace rt {

class Library;

// The fonts and sizes of a library's text fields, laid out once each in frames with time to
// spare, so the first showing of a scene does not also match each of its fonts among the
// system's (a shop page of eight labels spent 15 ms on it).
class FontWarmup {
public:
    // Queues each font, size and weight of the library's text symbols not queued or warmed yet.
    void add(const Library& library);
    // Warms queued fonts, starting none after `deadline`.
    void work(std::chrono::steady_clock::time_point deadline);
    bool pending() const { return !queue_.empty(); }

private:
    using Style = std::tuple<std::string, double, bool>;
    std::set<Style> known_;
    std::deque<Style> queue_;
};

}  // namespace rt
