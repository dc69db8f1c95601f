#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

class Bitmap;
class Button;
class Container;
class DisplayObject;
class Shape;
class TextField;

// The kind of display object a symbol makes: what a child of the artwork must be.
enum class ArtKind { Any, Clip, Shape, Text, Button, Bitmap };

// The kind an object the code takes as T is made from. Containers from the library are clips
// (a class bound to a symbol is a clip too).
template <class T>
constexpr ArtKind artKindOf() {
    if constexpr (std::is_base_of_v<TextField, T>)
        return ArtKind::Text;
    else if constexpr (std::is_base_of_v<Shape, T>)
        return ArtKind::Shape;
    else if constexpr (std::is_base_of_v<Bitmap, T>)
        return ArtKind::Bitmap;
    else if constexpr (std::is_base_of_v<Button, T>)
        return ArtKind::Button;
    else if constexpr (std::is_base_of_v<Container, T>)
        return ArtKind::Clip;
    else {
        static_assert(std::is_same_v<T, DisplayObject>, "a display object class");
        return ArtKind::Any;
    }
}

// A child of a symbol that code relies on.
struct ArtChild {
    // Beyond being placed somewhere on its parent's timeline.
    struct Needs {
        // The frame of its parent it must be on.
        std::optional<int> onFrame{};
        bool onEveryFrame = false;
        // Its own frames and labels the code goes to; every frame up to the highest must exist.
        std::vector<int> frames{};
        std::vector<std::string> labels{};
    };

    // Its instance name; "face.eye" is `eye` inside the clip `face`.
    std::string path;
    ArtKind kind = ArtKind::Any;
    Needs needs{};
};

// A child the code takes as T, declared once by the class that binds to it and looked up
// through the declaration (Container::requiredChild).
template <class T>
struct ArtPart : ArtChild {
    explicit ArtPart(std::string path, Needs needs = {})
        : ArtChild{std::move(path), artKindOf<T>(), std::move(needs)} {}
};

// What a class built from a symbol relies on in the artwork; Library::check names what does not
// hold.
struct ArtDeclaration {
    std::string symbol;
    std::vector<ArtChild> children{};
    // Frames the code goes to or scripts; every frame up to the highest must exist.
    std::vector<int> frames{};
    std::vector<std::string> labels{};
};

}  // namespace rt
