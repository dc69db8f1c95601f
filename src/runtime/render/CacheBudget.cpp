#include "runtime/render/CacheBudget.h"

#include <algorithm>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "runtime/display/SvgArt.h"
#include "runtime/render/RenderCacheEntry.h"

namespace rt {

// Never destroyed: bitmaps on objects held by statics outlive any static of this file.
CacheBudget& CacheBudget::instance() {
    static auto* budget = new CacheBudget;
    return *budget;
}

void CacheBudget::add(RenderCacheEntry& entry) { entries_.insert(&entry); }

void CacheBudget::remove(RenderCacheEntry& entry) { entries_.erase(&entry); }

size_t CacheBudget::bytes() const {
    size_t total = 0;
    for (const RenderCacheEntry* e : entries_) total += e->bytesWithKept();
    return total;
}

void CacheBudget::trim(uint64_t pass) {
    if (limit_ == 0) return;
    size_t total = bytes();
    if (total <= limit_) {
        returnFreedPages(pass, false);
        return;
    }
    std::vector<RenderCacheEntry*> idle;
    for (RenderCacheEntry* e : entries_)
        if (e->lastUsed < pass) idle.push_back(e);
    std::sort(idle.begin(), idle.end(), [](const auto* p, const auto* q) { return p->lastUsed < q->lastUsed; });
    bool freed = false;
    for (RenderCacheEntry* e : idle) {
        if (total <= limit_) break;
        total -= e->bytesWithKept();
        // Destroys the entry, which leaves the list.
        e->owner->renderCache().reset();
        freed = true;
    }
    returnFreedPages(pass, freed);
}

// The allocator keeps freed memory for its own reuse, and what a parsed picture leaves is
// scattered through the heap: without this the resident size only grows.
void CacheBudget::returnFreedPages(uint64_t pass, bool freedHere) {
    const uint64_t lettingsGo = SvgArt::lettingsGo();
    freedSinceReturn_ = freedSinceReturn_ || freedHere || lettingsGo != lettingsGoSeen_;
    lettingsGoSeen_ = lettingsGo;
    if (!freedSinceReturn_ || pass < returnedAt_ + RETURN_EVERY) return;
    freedSinceReturn_ = false;
    returnedAt_ = pass;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace rt
