/*
 * Climbs from the object hit through its parents until one uses the hand cursor; before any
 * pointer input, gives the arrow.
 */
#include "runtime/platform/PointerCursor.h"

#include "runtime/display/Stage.h"

namespace rt {

Cursor PointerCursor::update(Stage& stage) const { return pointer_ ? lookAt(stage, *pointer_) : Cursor::Arrow; }

Cursor PointerCursor::lookAt(Stage& stage, Point p) {
    for (const DisplayObject* o = stage.hitTarget(p); o; o = o->parent())
        if (o->useHandCursor()) return Cursor::Hand;
    return Cursor::Arrow;
}

}  // namespace rt
