/*
 * Builds the error thrown when an event is read as a payload class it is not, with both class
 * names in readable form.
 */
#include "runtime/display/Event.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace rt {

namespace {

// "vesk::SceneEvent" rather than the compiler's mangled name, where the compiler can say.
std::string readableName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so std::free has to release it.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace

void Event::throwNotA(const std::type_info& expected) const {
    // typeid of the dereferenced pointer gives the object's dynamic class, not Event.
    throw std::logic_error("event \"" + type_ + "\" is a " + readableName(typeid(*this)) + ", not the " +
                           readableName(expected) + " its listener reads");
}

}  // namespace rt
