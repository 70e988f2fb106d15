/*
 * Checks the measured width and height of text through a Text component, without drawing anything.
 * Each test sets the component's text and style, mostly through one helper, and compares the
 * preferred sizes with each other or with bounds tied to the font size.
 */
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

class TextMeasure : public ::testing::Test {
protected:
    // Sets text, size and weight on every call, so no style leaks in from an earlier measurement;
    // the values stay on the component afterwards.
    float Width(const std::string& s, int size = 32, bool bold = false)
    {
        text->text = s;
        text->fontSize = size;
        text->bold = bold;
        return text->PreferredWidth();
    }

    engine::World world;
    engine::Text* text = &world.CreateObject("Label").AddComponent<engine::Text>();
};

TEST_F(TextMeasure, TheToastMessageHasARealWidth)
{
    const float width = Width("No more parking space!");
    // DejaVu Sans averages a little over half an em per character.
    EXPECT_GT(width, 22 * 32 * 0.45f);
    EXPECT_LT(width, 22 * 32 * 0.70f);
}

TEST_F(TextMeasure, WidthGrowsWithTheTextAndScalesWithTheSize)
{
    EXPECT_LT(Width("1"), Width("10"));
    EXPECT_LT(Width("10"), Width("100 coins"));
    EXPECT_LT(Width("iii"), Width("WWW")) << "the font is proportional";
    EXPECT_NEAR(Width("Not enough coins!", 64), 2.0f * Width("Not enough coins!", 32), 1e-3f);
    EXPECT_GT(Width("Not enough coins!", 32, true), Width("Not enough coins!", 32, false));
}

TEST_F(TextMeasure, EmptyAndDegenerateTextsAreZeroWide)
{
    EXPECT_EQ(Width(""), 0.0f);
    EXPECT_EQ(Width("abc", 0), 0.0f);
    EXPECT_EQ(Width("abc", -12), 0.0f);
    text->text = "";
    // The last Width call left the size at -12, so a real one is needed before asking for a
    // height.
    text->fontSize = 32;
    EXPECT_GT(text->PreferredHeight(), 32.0f) << "an empty text still takes a line";
    EXPECT_GT(Width("\xff\xfe"), 0.0f) << "bad UTF-8 is measured as replacement marks";
    EXPECT_GT(Width("\xe2\x82"), 0.0f) << "a sequence cut short";
}

TEST_F(TextMeasure, LinesAreAsWideAsTheWidestAndStackInHeight)
{
    const float wide = Width("You've received");
    // The widest line stands in the middle, so neither the first nor the last line can pass for
    // it.
    EXPECT_FLOAT_EQ(Width("10\nYou've received\nrubies"), wide);
    text->text = "one\ntwo";
    const float lineHeight = world.Get<engine::TextMetrics>().LineHeight(32, false);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2.0f * lineHeight);
}

} // namespace
