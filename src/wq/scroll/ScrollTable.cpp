#include "wq/scroll/ScrollTable.h"

namespace wq {

ScrollTable::ScrollTable() : rt::Clip(SYMBOL) {}

void ScrollTable::bindSymbols(rt::Library&) {}

}  // namespace wq
