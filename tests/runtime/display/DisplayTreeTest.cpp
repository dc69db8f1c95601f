/*
 * Builds small trees of containers and filled boxes and checks what one change does to the nodes
 * around it. The first tests cover child order, lookup and the rule that a child has one parent at
 * a time; the next convert points and bounds between the spaces of different nodes. Changes travel
 * both ways: a moved child raises its parent's revision, while joining or leaving the stage is
 * announced downward, from a group to its leaves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// The rectangle is drawn at x, y inside the shape's own space and the shape itself is not moved. A
// later setX() therefore adds to x rather than replacing it.
std::shared_ptr<Shape> box(double x, double y, double w, double h, const std::string& name = "") {
    auto s = std::make_shared<Shape>();
    s->fillRect({x, y, w, h}, 0x000000);
    s->setName(name);
    return s;
}

// Lists the children from the bottom of the depth order to the top, index 0 first.
std::vector<std::string> names(const Container& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children()) out.push_back(child->name());
    return out;
}

}  // namespace

TEST(Container, KeepsDepthOrderThroughAddInsertMoveAndRemove) {
    auto c = std::make_shared<Container>();
    auto a = box(0, 0, 1, 1, "a"), b = box(0, 0, 1, 1, "b"), d = box(0, 0, 1, 1, "d");
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"d", "a", "b"}));
    c->addChild(d);  // adding a child again moves it to the top
    EXPECT_EQ(names(*c), (std::vector<std::string>{"a", "b", "d"}));
    c->addChildAt(box(0, 0, 1, 1, "e"), 99);  // past the end appends
    EXPECT_EQ(c->getChildAt(3)->name(), "e");
    // The index counts after the child is taken out: a, b, d, e without a is b, d, e, and putting
    // a at 2 gives b, d, a, e.
    c->setChildIndex(a.get(), 2);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"b", "d", "a", "e"}));
    EXPECT_EQ(c->removeChild(a.get()), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->removeChild(a.get()), nullptr) << "removing a non-child changes nothing";
    EXPECT_EQ(c->numChildren(), 3);
    // An index outside 0 to numChildren() - 1 gives null rather than an exception. With three
    // children left, 3 is the first one too high.
    EXPECT_EQ(c->getChildAt(-1), nullptr);
    EXPECT_EQ(c->getChildAt(3), nullptr);
    EXPECT_EQ(c->getChildByName("d"), d);
    EXPECT_EQ(c->getChildByName("zz"), nullptr);
}

// A layout the code relies on: a missing child, or one of another kind, is named with the
// symbol it was looked for in.
TEST(Container, ARequiredChildIsFoundByNameAndKindOrNamedInTheError) {
    auto c = std::make_shared<Container>();
    c->setSymbolName("Counter");
    auto shape = box(0, 0, 1, 1, "plate");
    c->addChild(shape);
    EXPECT_EQ(c->requiredChild<Shape>("plate"), shape);
    // "plate" exists but is a Shape, and "coins" does not exist at all. Both fail with the same
    // message, so a caller cannot tell the two cases apart by it.
    for (const char* name : {"plate", "coins"}) {
        try {
            c->requiredChild<Container>(name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Counter: the artwork has no '") + name + "' of the expected kind");
        }
    }
}

TEST(Container, AddingToAnotherParentTakesTheChildFromTheFirst) {
    auto p1 = std::make_shared<Container>(), p2 = std::make_shared<Container>();
    auto a = box(0, 0, 1, 1, "a");
    p1->addChild(a);
    // No removeChild() is needed first: addChild() detaches the child from its old parent, so it
    // never sits in two lists.
    p2->addChild(a);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(a->parent(), p2.get());
    EXPECT_TRUE(p2->contains(a.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(p2->contains(p2.get()));
    EXPECT_FALSE(p1->contains(a.get()));
}

TEST(DisplayObject, ConvertsPointsThroughNestedTransforms) {
    auto outer = std::make_shared<Container>(), inner = std::make_shared<Container>();
    outer->addChild(inner);
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 0);
    inner->setRotation(90);
    // The inner transform applies first: (5, 0) turned by 90 degrees is (0, 5), and moved by (10,
    // 0) it is (10, 5). The outer one doubles that to (20, 10) and adds (100, 50), giving (120,
    // 60). The tolerance covers the rounding of the sine and cosine.
    const Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);  // 100 + 2 * 10
    EXPECT_NEAR(g.y, 60, 1e-9);   // 50 + 2 * 5 (rotated onto y)
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObject, BoundsInAnySpaceIgnoreHiddenDescendants) {
    auto root = std::make_shared<Container>();
    auto group = std::make_shared<Container>();
    root->addChild(group);
    group->setPosition(10, 20);
    group->addChild(box(0, 0, 30, 40));
    // Placed far outside the visible box, so counting it by mistake would stretch the group's
    // bounds to 510.
    auto hidden = group->addChild(box(500, 500, 10, 10));
    hidden->setVisible(false);
    EXPECT_EQ(group->getBounds(root.get()), (Rect{10, 20, 30, 40}));
    // Measured in its own space, the group's position and scale play no part.
    EXPECT_EQ(group->getBounds(group.get()), (Rect{0, 0, 30, 40}));
    group->setScale(0.5);
    // Width and height do include the object's own scale: 30 * 0.5 = 15 and 40 * 0.5 = 20.
    EXPECT_DOUBLE_EQ(group->width(), 15);
    EXPECT_DOUBLE_EQ(group->height(), 20);
    EXPECT_EQ(hidden->getBounds(group.get()), (Rect{500, 500, 10, 10})) << "an object's own bounds count even hidden";
}

TEST(DisplayObject, OverlapAndPointTests) {
    auto root = std::make_shared<Container>();
    auto a = root->addChild(box(0, 0, 10, 10));
    auto b = root->addChild(box(0, 0, 10, 10));
    // Leaves a strip 0.5 wide, from 9.5 to 10, that both boxes cover.
    b->setX(9.5);
    EXPECT_TRUE(a->hitTestObject(*b));
    b->setX(10);  // edges that only touch do not overlap
    EXPECT_FALSE(a->hitTestObject(*b));
    EXPECT_TRUE(a->hitTestPoint(5, 5, true));
    // The right edge is outside: a box from 0 to 10 does not contain the point x = 10.
    EXPECT_FALSE(a->hitTestPoint(10, 5, true));
}

TEST(DisplayObject, RevisionMovesUpTheTreeOnChange) {
    auto root = std::make_shared<Container>();
    auto child = root->addChild(box(0, 0, 1, 1));
    const auto r0 = root->revision(), c0 = child->revision();
    child->setX(5);
    EXPECT_GT(root->revision(), r0) << "a move changes the parent's picture";
    EXPECT_EQ(child->revision(), c0) << "but not the child's own content";
    // Unlike a move, a colour transform counts as a change to the child's own content, so its own
    // revision rises too.
    child->setColorTransform(ColorTransform::black());
    EXPECT_GT(child->revision(), c0);
    // A new baseline is needed because the changes above have already raised the root's revision
    // past r0.
    const auto r1 = root->revision();
    child->setX(5);
    EXPECT_EQ(root->revision(), r1) << "setting the same value is no change";
}

TEST(DisplayObject, EnteringAndLeavingTheStageIsAnnouncedToTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(480, 854, 30);
    auto group = std::make_shared<Container>();
    auto leaf = group->addChild(box(0, 0, 1, 1, "leaf"));
    std::vector<std::string> heard;
    Listener onGroup([&](Event& e) { heard.push_back("group:" + e.type()); });
    Listener onLeaf([&](Event& e) { heard.push_back("leaf:" + e.type()); });
    for (const char* t : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        group->addEventListener(t, onGroup);
        leaf->addEventListener(t, onLeaf);
    }
    auto offStage = std::make_shared<Container>();
    // The group hangs one level below the node that is put on the stage, so the events have to
    // reach down two levels to arrive at the leaf.
    offStage->addChild(group);
    EXPECT_TRUE(heard.empty()) << "a tree off the stage hears nothing";
    stage->addChild(offStage);
    // The order is part of the check: a parent hears the event before its children, both on
    // entering and on leaving.
    EXPECT_EQ(heard, (std::vector<std::string>{"group:addedToStage", "leaf:addedToStage"}));
    heard.clear();
    // The test's own pointers keep the subtree alive after the stage lets it go, so the group can
    // still be asked for its stage.
    stage->removeChild(offStage.get());
    EXPECT_EQ(heard, (std::vector<std::string>{"group:removedFromStage", "leaf:removedFromStage"}));
    EXPECT_EQ(group->stage(), nullptr);
}
