/*
 * Builds a page from its ID and an optional clip symbol; start does nothing unless a page
 * overrides it.
 */
#include "veskapplib/scrollpage/BasePage.h"

namespace vesk {

BasePage::BasePage(std::string pageID) : pageID_(std::move(pageID)) {}

BasePage::BasePage(const std::string& symbol, std::string pageID) : MovieProcess(symbol, ""), pageID_(std::move(pageID)) {}

void BasePage::start(const std::any&) {}

}  // namespace vesk
