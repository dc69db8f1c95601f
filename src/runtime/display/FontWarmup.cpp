/*
 * Collects the distinct text styles of libraries in a queue and warms them one by one until a
 * deadline.
 */
#include "runtime/display/FontWarmup.h"

#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace rt {

void FontWarmup::add(const Library& library) {
    for (const std::string& name : library.symbolNames()) {
        const Symbol* symbol = library.find(name);
        const auto* text = symbol ? std::get_if<TextSymbol>(&symbol->data) : nullptr;
        if (!text) continue;
        Style style{text->font, text->size, text->bold};
        // known_ keeps a style after it leaves the queue, so a later library does not queue it
        // again.
        if (known_.insert(style).second) queue_.push_back(std::move(style));
    }
}

void FontWarmup::work(std::chrono::steady_clock::time_point deadline) {
    while (!queue_.empty() && std::chrono::steady_clock::now() < deadline) {
        // These names refer into the front element, so it is popped only after warming.
        const auto& [family, size, bold] = queue_.front();
        TextField::warmFont(family, size, bold);
        queue_.pop_front();
    }
}

}  // namespace rt
