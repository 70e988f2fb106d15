/*
 * Checks how widgets turn values into shown text: shortened amounts, minute and second times,
 * plain numbers, and an icon that follows the width of its text. TrimNumberText::Trim is tested
 * alone first, as a function from string to string. The fixture tests then attach the components
 * to objects in a test world and read the text or position that results. Some results appear as
 * soon as a value is set, while the icon is checked after frames have run through Advance.
 */
#include "WidgetTestWorld.h"

#include "framework/widgets/CExtension.h"
#include "framework/widgets/CTextNumber.h"
#include "framework/widgets/TextWithIcon.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/format/NumberFormat.h"

#include <clocale>
#include <climits>
#include <locale>
#include <string>

namespace {

using Vantorel::CExtension;
using Vantorel::TrimNumberText;

// Only a finite number from 1000 up is shortened; other text comes back as it was assigned. An
// already shortened "1.3K" is no number, so trimming it again leaves it alone.
TEST(TrimNumberTextTest, ShortensFromOneThousandWithOneDecimal)
{
    struct Case {
        const char* assigned;
        const char* shown;
    };
    const Case cases[] = {
        {"999", "999"},
        {"1000", "1.0K"},
        {"1250", "1.3K"},          // a midpoint goes away from zero
        {"999999", "1000.0K"},     // thresholds are tested on the unscaled value
        {"2500000", "2.5M"},
        {"1000000000", "1.0B"},
        {"1.234568E+07", "12.3M"}, // a balance as the seven-digit general form writes it
        {" 4320 ", "4.3K"},        // white space around a number
        {"abc", "abc"},
        {"", ""},
        {"1.3K", "1.3K"}, // already shortened
        {"-5000", "-5000"},
        {"Infinity", "Infinity"},
        {"NaN", "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        EXPECT_EQ(TrimNumberText::Trim(c.assigned), c.shown);
    }
}

// Every half-way value of the thousands is shown as its seven digits read:
// 4950 / 1000 is the float 4.9499998, which reads 4.950000 and shows 5.0K.
TEST(TrimNumberTextTest, EveryHalfWayThousandRoundsUpFromItsSevenDigits)
{
    // Covers 1050 to 9950 in steps of 100. The expected text is built from integers, so no float
    // rounding enters it: tenths 49 gives value 4950 and 50 shown tenths, "5.0K", and tenths 99
    // gives "10.0K".
    for (int tenths = 10; tenths < 100; ++tenths) {
        const int value = tenths * 100 + 50;
        const int shownTenths = tenths + 1;
        const std::string expected = std::to_string(shownTenths / 10) + "." + std::to_string(shownTenths % 10) + "K";
        SCOPED_TRACE(value);
        EXPECT_EQ(TrimNumberText::Trim(std::to_string(value)), expected);
    }
}

// Rounding takes two steps: the quotient goes to seven significant digits, then to one decimal. So
// 4949 gives 4.949000 and "4.9K", while 9999950 gives 9.999950 and "10.0M".
TEST(TrimNumberTextTest, RoundsTheQuotientsSevenDigitsBeforeTheTenths)
{
    struct Case {
        const char* assigned;
        const char* shown;
    };
    const Case cases[] = {
        {"4949", "4.9K"},          // below the midpoint stays low
        {"388800", "388.8K"},
        {"1913783", "1.9M"},
        {"1950000", "2.0M"},       // 1.95f is 1.9500000, exact to seven digits
        {"2450000000", "2.5B"},
        {"9999950", "10.0M"},      // the carry reaches a new digit
        {"3.4028235E+38", "340282400000000000000000000000.0B"}, // the largest float keeps only seven digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        EXPECT_EQ(TrimNumberText::Trim(c.assigned), c.shown);
    }
}

// A machine whose numbers use a decimal comma, for streams and (when such a
// locale is installed) for the C library too.
class CommaDecimals final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(TrimNumberTextTest, WritesAPointWhateverTheMachinesLocale)
{
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the previous global locale, which is kept for restoring.
    const std::locale cppBefore = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    (void)std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string shown = TrimNumberText::Trim("2500000");
    // Reading matters as much as writing: a parser that follows a comma locale would stop at the
    // point and take this as 2.
    const std::string parsed = TrimNumberText::Trim("2.5E+06");
    std::setlocale(LC_ALL, cBefore.c_str());
    std::locale::global(cppBefore);
    EXPECT_EQ(shown, "2.5M");
    EXPECT_EQ(parsed, "2.5M");
}

class TextWidgetTest : public WidgetTest {};

TEST_F(TextWidgetTest, ABalanceSetThroughTheExtensionIsShortenedOnlyWhereTheTextAsksForIt)
{
    auto& trimmed = MakeText("Trimmed");
    auto& trim = trimmed.Object().AddComponent<TrimNumberText>();
    auto& plain = MakeText("Plain");
    // Seven significant digits turn 12345678 into "1.234568E+07", so the shortening has to
    // understand exponents.
    const std::string balance = engine::format::FormatGeneral(12345678.0f, 7);

    CExtension::SetText(trimmed.Object(), balance);
    CExtension::SetText(plain.Object(), balance);
    EXPECT_EQ(trimmed.text, "12.3M");
    EXPECT_EQ(trim.GetText(), "12.3M");
    EXPECT_EQ(plain.text, "1.234568E+07");

    CExtension::SetText(trimmed, "750");
    EXPECT_EQ(trimmed.text, "750");
}

TEST_F(TextWidgetTest, SettingTextOnAnObjectWithoutATextChangesNothing)
{
    auto& bare = world().CreateObject("Bare");
    CExtension::SetText(bare, "x");
    // A null object is accepted and ignored, just like one without a text.
    CExtension::SetText(nullptr, "x");
    EXPECT_EQ(bare.GetComponent<engine::Text>(), nullptr);
}

TEST_F(TextWidgetTest, TimeTextShowsMinutesAndSecondsAfterItsPrefix)
{
    struct Case {
        int seconds;
        const char* shown;
    };
    // Minutes wrap at 60 and hours are dropped: 3725 s is 62 min 5 s and shows 02:05. Negative
    // times count as zero.
    const Case cases[] = {
        {0, "Ends in 00:00"},       {65, "Ends in 01:05"},        {3725, "Ends in 02:05"},
        {-30, "Ends in 00:00"},     {INT_MIN, "Ends in 00:00"},   {INT_MAX, "Ends in 14:07"},
    };
    auto& text = MakeText("Time");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CExtension::SetTimeText(text, "Ends in ", c.seconds);
        EXPECT_EQ(text.text, c.shown);
    }
}

TEST_F(TextWidgetTest, TheIconMovesOnlyWhenTheTextsLengthChanges)
{
    auto& text = MakeText("Amount", "12345");
    text.fontSize = 20;
    auto& icon = world().CreateObject("Icon", &text.Object());
    auto& follow = text.Object().AddComponent<Vantorel::TextWithIcon>();
    follow.icon = &icon;
    follow.text = &text;
    follow.isLeft = true;
    Advance(0.1);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, -30.0f); // (5 × 20 × 0.5 + 10) / 2

    // Puts the icon somewhere the layout would not, so a needless update would show. The new text
    // also has five characters, so the icon must stay at 7.
    icon.SetLocalPosition({7.0f, 0.0f, 0.0f});
    text.text = "54321";
    Advance(0.1);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, 7.0f);

    follow.isLeft = false;
    // Two characters give (2 × 20 × 0.5 + 10) / 2 = 15, positive now that the icon is on the
    // right. Counting bytes would give 25.
    text.text = "1€"; // two characters, four bytes
    Advance(0.1);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, 15.0f);
    EXPECT_EQ(follow.lastLenght, 2);
}

TEST_F(TextWidgetTest, ANumberTextShowsItsDefaultThenEveryNumberSet)
{
    auto& object = world().CreateObject("Count");
    // The object stays inactive while it is put together, so defaultValue is already 42 when
    // activation shows it.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    auto& number = object.AddComponent<Vantorel::CTextNumber>();
    number.defaultValue = 42;
    object.SetActive(true);
    EXPECT_EQ(number.Number(), 42);
    EXPECT_EQ(text.text, "42");
    number.SetNumber(-7);
    EXPECT_EQ(text.text, "-7");
}

} // namespace
