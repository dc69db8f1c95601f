#pragma once

#include <any>

#include "runtime/display/Event.h"

namespace vesk {

// An event that carries one value (the item number of "item_purchase").
class CustomDataEvent : public rt::Event {
public:
    explicit CustomDataEvent(std::string type, std::any data = {}) : rt::Event(std::move(type)), data(std::move(data)) {}
    std::any data;
};

}  // namespace vesk
