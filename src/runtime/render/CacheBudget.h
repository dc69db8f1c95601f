#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace rt {

struct RenderCacheEntry;

// The cached bitmaps of the run, held to a budget of bytes: a bitmap kept on an object that is
// not drawn (a card picture a clip keeps after showing it once, a popup closed) is freed once the
// bitmaps together pass the budget, those drawn longest ago first. Only bitmaps the object owns
// directly are listed; each counts with the bitmaps kept behind it.
class CacheBudget {
public:
    static CacheBudget& instance();

    void add(RenderCacheEntry& entry);
    void remove(RenderCacheEntry& entry);
    // Frees bitmaps not drawn since `pass`, the oldest first, until the rest fit in the budget;
    // then, after anything was freed here or parsed art was let go, at most once every
    // `RETURN_EVERY` passes, hands the freed pages back to the system.
    void trim(uint64_t pass);
    // The budget; 0 keeps every bitmap.
    void setLimit(size_t bytes) { limit_ = bytes; }
    size_t limit() const { return limit_; }
    size_t bytes() const;

private:
    static constexpr uint64_t RETURN_EVERY = 30;

    void returnFreedPages(uint64_t pass, bool freedHere);

    std::unordered_set<RenderCacheEntry*> entries_;
    size_t limit_ = 0;
    bool freedSinceReturn_ = false;
    uint64_t lettingsGoSeen_ = 0;
    uint64_t returnedAt_ = 0;
};

}  // namespace rt
