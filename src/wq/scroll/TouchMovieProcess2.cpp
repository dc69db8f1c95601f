/*
 * Both constructors give the base no target and two disabled axes, which the setters fill in
 * later.
 */
#include "wq/scroll/TouchMovieProcess2.h"

namespace wq {

TouchMovieProcess2::TouchMovieProcess2(std::string id) : TouchMovieProcess(nullptr, false, false, std::move(id)) {}

TouchMovieProcess2::TouchMovieProcess2(const std::string& symbol, std::string id)
    : TouchMovieProcess(symbol, nullptr, false, false, std::move(id)) {}

}  // namespace wq
