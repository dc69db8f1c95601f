/*
 * Tests the general page strip with recording pages in place of the game's own, on the table's
 * artwork. build creates the pages and the container, hands both to init and puts the container on
 * the stage; a test then calls start or taps an arrow and reads the strip. Pages are known by
 * their index in pages, by their id and by their position in the strip, and the last two part ways
 * with the first as soon as an order is given.
 */
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "wq/scroll/ScrollTable.h"

namespace {

using wq::ScrollPageContainer2;

// A plain page that notes what its start was given.
class RecordingPage : public vesk::BasePage {
public:
    using vesk::BasePage::BasePage;
    // Notes -1 when the parameter is empty, so a start without one still leaves an entry. A value
    // that is not an int throws from any_cast.
    void start(const std::any& param) override { started.push_back(param.has_value() ? std::any_cast<int>(param) : -1); }
    std::vector<int> started;
};

// The general container on the table's art, with pages of our own.
class PageContainerTest : public tabletest::TableFixture {
protected:
    // Ids run a, b, c by index. With an empty order the pages stand in the strip as they were
    // created.
    void build(int pageCount, const std::vector<std::string>& order = {}) {
        pages.clear();
        for (int i = 0; i < pageCount; ++i) pages.push_back(std::make_shared<RecordingPage>(std::string(1, char('a' + i))));
        // The container comes first because init needs its arrows, which are looked up among its
        // own children.
        container = std::make_shared<ScrollPageContainer2>(wq::ScrollTable::SYMBOL);
        container->init(container.get(), true, false, {pages.begin(), pages.end()}, 480, order, arrow("leftBtn"),
                        arrow("rightBtn"));
        show(container);
    }
    ScrollPageContainer2::ButtonPtr arrow(const std::string& name) const {
        return container->child<vesk::AdvancedButton>(name);
    }
    // Returns indices into pages, that is creation order, not strip positions.
    std::vector<int> pagesInStrip() const {
        std::vector<int> in;
        for (size_t i = 0; i < pages.size(); ++i)
            if (container->scrollPage().isChild(pages[i].get())) in.push_back(static_cast<int>(i));
        return in;
    }

    std::vector<std::shared_ptr<RecordingPage>> pages;
    std::shared_ptr<ScrollPageContainer2> container;
};

TEST_F(PageContainerTest, OnlyTheCurrentPageAndItsNeighboursAreInTheStrip) {
    build(5);
    struct Case {
        int page;
        std::vector<int> inStrip;
    };
    // An end page has one neighbour, a middle page two. Going from page 4 back to page 1 also
    // shows that pages 3 and 4 leave the strip.
    const Case cases[] = {{0, {0, 1}}, {2, {1, 2, 3}}, {4, {3, 4}}, {1, {0, 1, 2}}};
    for (const auto& c : cases) {
        container->start(c.page);
        EXPECT_EQ(pagesInStrip(), c.inStrip) << "on page " << c.page;
    }
}

TEST_F(PageContainerTest, TheStripLetsPagesInAsItMoves) {
    build(5);
    container->start(0);
    for (int i = 0; i < 2; ++i) {
        tap(RIGHT_ARROW_X, ARROW_Y);
        // Each move comes to rest before the next tap, so the strip goes from 0 to 1 and then to
        // 2.
        settle();
    }
    EXPECT_EQ(container->getPageNum(), 2);
    EXPECT_EQ(pagesInStrip(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(arrow("leftBtn")->visible());
    EXPECT_TRUE(arrow("rightBtn")->visible()) << "a middle page shows both arrows";
}

TEST_F(PageContainerTest, AnOrderPlacesPagesByIdAndStartFindsThemByIdWithTheirParameters) {
    build(3, {"c", "a", "b"});
    // The order c, a, b puts pages[2] at 0, pages[0] at 480 and pages[1] at 960.
    EXPECT_EQ(pages[2]->x(), 0);
    EXPECT_EQ(pages[0]->x(), 480);
    EXPECT_EQ(pages[1]->x(), 960);

    // Page b is at strip index 2, so the strip goes to -2 * 480 = -960. Parameters are dealt out
    // by strip index, and pages other than the target are started too.
    container->start(std::string("b"), {std::any(10), std::any(11)});
    EXPECT_EQ(container->scrollPage().x(), -960);
    EXPECT_EQ(pages[2]->started, std::vector<int>{10}) << "strip index 0";
    EXPECT_EQ(pages[0]->started, std::vector<int>{11}) << "strip index 1";
    EXPECT_EQ(pages[1]->started, std::vector<int>{-1}) << "no parameter given for index 2";
}

TEST_F(PageContainerTest, FaultsInTheSetUpAreNamed) {
    container = std::make_shared<ScrollPageContainer2>(wq::ScrollTable::SYMBOL);
    // Only invalid_argument counts as a refusal; another exception type escapes and fails the
    // test.
    auto expectRefusal = [](auto&& call, const std::string& words) {
        try {
            call();
            ADD_FAILURE() << "accepted: " << words;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    };
    expectRefusal([&] { container->init(container.get(), true, false, {}, 480); }, "no pages");
    auto page = std::make_shared<vesk::BasePage>("a");
    // Id a exists, so the refusal can only concern z.
    expectRefusal([&] { container->init(container.get(), true, false, {page}, 480, {"a", "z"}); }, "no page with id 'z'");
    expectRefusal([&] { ScrollPageContainer2 strip("TableHit"); }, "has no layer 'scrollPage'");

    // A fresh container with a valid order, so that the refusal comes from start and not from
    // init.
    build(2, {"a", "b"});
    expectRefusal([&] { container->start(std::string("q")); }, "no page with id 'q'");
}

}  // namespace
