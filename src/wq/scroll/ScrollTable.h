#pragma once

#include "runtime/display/Clip.h"

namespace rt {
class Library;
}

namespace wq {

// The paged strip of the machine area: the machine page, then the day's shop page.
class ScrollTable : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "ScrollTable";
    ScrollTable();
    // Makes the library build the table as this class.
    static void bindSymbols(rt::Library& library);
};

}  // namespace wq
