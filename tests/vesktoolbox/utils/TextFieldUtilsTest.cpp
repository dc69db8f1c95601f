/*
 * Checks the helper that moves a text field so that the middle of its text lies on the middle of a
 * box. The caller gives the top of the box and the field its height. The centre loses its
 * fraction, and y becomes that centre less half the text height.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/display/TextField.h"
#include "vesktoolbox/utils/TextFieldUtils.h"

using vesk::setTextFieldVerticalCenter;

namespace {

std::shared_ptr<rt::TextField> field(double boxHeight, const std::string& text) {
    auto f = std::make_shared<rt::TextField>();
    f->setBoxSize(300, boxHeight);
    f->setFontSize(20);
    f->setMultiline(true);
    f->setText(text);
    return f;
}

}  // namespace

TEST(SetTextFieldVerticalCenter, CentresTheTextOnTheBoxCentreCutTowardZero) {
    struct Case {
        double baseY, boxHeight, centre;
        const char* why;
    };
    // With a top of 10 and a height of 101 the centre is 10 + 50.5 = 60.5, cut to 60.
    const Case cases[] = {
        {100, 80, 140, "a whole centre"},
        {10, 101, 60, "60.5 is cut to 60"},
        {10.75, 100, 60, "60.75 is cut to 60"},
        {-60.5, 21, -50, "-50 toward zero, not -51"},
    };
    for (const auto& c : cases) {
        auto f = field(c.boxHeight, "ひとこと");
        // A place far from the target, which shows that the old y plays no part.
        f->setY(999);
        setTextFieldVerticalCenter(*f, c.baseY);
        ASSERT_GT(f->textHeight(), 0);
        EXPECT_DOUBLE_EQ(f->y() + f->textHeight() / 2, c.centre) << c.why;
    }
}

// The screens call it again after each new text, from the remembered top: a taller text moves
// up by half its extra height, and the field's own y never feeds back.
TEST(SetTextFieldVerticalCenter, FollowsTheHeightOfTheTextTheFieldHoldsNow) {
    auto f = field(120, "一行");
    setTextFieldVerticalCenter(*f, 40);
    const double oneLineY = f->y();
    const double oneLineHeight = f->textHeight();
    f->setText("一行目\n二行目\n三行目");
    setTextFieldVerticalCenter(*f, 40);
    EXPECT_GT(f->textHeight(), oneLineHeight);
    // Both texts aim at the centre 40 + 120 / 2 = 100, so only their heights can move y.
    EXPECT_DOUBLE_EQ(f->y(), oneLineY - (f->textHeight() - oneLineHeight) / 2);
    f->setText("一行");
    setTextFieldVerticalCenter(*f, 40);
    EXPECT_DOUBLE_EQ(f->y(), oneLineY) << "the same text lands on the same place again";
}
