/*
 * Checks a one-line text field: which characters it accepts, where its caret goes, when it tells
 * its listeners, and how clicks and keys reach it. Many tests call the field directly with Type(),
 * Backspace(), SetText() or ReplaceTyped(); others go through the world's input or the UiSystem,
 * which passes typed text on to the focused field. Caret visibility and position are brought up to
 * date by a frame, so a test runs one before it looks at them. The field keeps the text itself,
 * and the text component only shows it.
 */
#include "UiTestWorld.h"

#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputField;

// A field 300 × 60 at the centre of the screen, its text child filling it
// and a caret inside the text; every change is recorded.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& canvas = ui.MakeCanvas("Canvas");
        auto& box = ui.MakeRect(canvas.Object(), "Field", {0, 0}, {300, 60});
        box.Object().AddComponent<engine::Image>();
        field = &box.Object().AddComponent<InputField>();
        auto& textRect = ui.MakeRect(box.Object(), "FieldText", {0, 0}, {300, 60});
        shown = &textRect.Object().AddComponent<engine::Text>();
        shown->fontSize = 30;
        auto& caretRect = ui.MakeRect(textRect.Object(), "Caret", {0, 0}, {3, 40});
        caret = &caretRect.Object().AddComponent<engine::Image>();
        caretRect.Object().SetActive(false);
        field->textComponent = shown;
        field->caret = caret;
        // Added before any listener of a test, and it stays for the whole test; a test that cares
        // only about later changes clears the record first.
        field->onValueChanged.Add([this](const std::string& text) { heard.push_back(text); });
    }

    engine::UiSystem& Ui() { return ui.world.Get<engine::UiSystem>(); }
    void Frame() { ui.world.Frame(1.0 / 60.0); }
    // The press and the release each get a frame of their own. The point is the centre of the
    // screen, which is the centre of the field.
    void ClickField()
    {
        ui.world.GetInput().PointerDown(uitest::UiWorld::Screen({0, 0}));
        Frame();
        ui.world.GetInput().PointerUp(uitest::UiWorld::Screen({0, 0}));
        Frame();
    }
    // Types every character as its own keystroke, as the keyboard sends them.
    void Keys(const std::string& keys)
    {
        for (char key : keys) {
            field->Type(std::string(1, key));
        }
    }
    [[nodiscard]] bool CaretShown() const { return caret->Object().ActiveSelf(); }
    // Measured from the centre of the text's rectangle, as the caret is a child of the text object
    // and both are centred.
    [[nodiscard]] float CaretX() const { return caret->Object().LocalPosition().x; }
    [[nodiscard]] float Width(const std::string& text)
    {
        return ui.world.Get<engine::TextMetrics>().LineWidth(text, shown->fontSize, shown->bold);
    }

    uitest::UiWorld ui;
    InputField* field = nullptr;
    engine::Text* shown = nullptr;
    engine::Image* caret = nullptr;
    std::vector<std::string> heard;
};

TEST_F(InputFieldTest, IntegerField_TakesDigitsAndALeadingMinusOnly)
{
    struct Case {
        const char* keys;
        const char* text;
    };
    // A refused character is dropped on its own and the rest goes on, so "1.5" gives "15" rather
    // than nothing. A minus alone is accepted, since it is the first step of typing a negative
    // number.
    const Case cases[] = {
        {"120", "120"}, {"-5", "-5"},   {"5-", "5"},   {"--3", "-3"}, {"1a2", "12"},
        {"+3", "3"},    {" 7", "7"},    {"1.5", "15"}, {"-", "-"},    {"x", ""},
    };
    field->contentType = InputField::ContentType::IntegerNumber;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        field->SetText("");
        Keys(c.keys);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(shown->text, c.text);
    }
}

TEST_F(InputFieldTest, IntegerField_RefusesADigitOrASecondMinusInFrontOfTheMinus)
{
    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-5");
    // Moving further than the text is long stops at its start, so the caret ends at 0 and not at a
    // negative position.
    field->MoveCaret(-5);
    EXPECT_EQ(field->CaretPosition(), 0);
    Keys("3-");
    EXPECT_EQ(field->GetText(), "-5");
    field->SetText("5");
    field->MoveCaret(-1);
    Keys("-");
    EXPECT_EQ(field->GetText(), "-5") << "a minus goes in front of digits";
    Keys("2");
    EXPECT_EQ(field->GetText(), "-25") << "typed at the caret, behind the minus";
}

TEST_F(InputFieldTest, StandardField_TakesAnyCharacterOfOneLine)
{
    field->Type("Ab é\n\t!");
    EXPECT_EQ(field->GetText(), "Ab é!");
    // A lead byte without its second byte and a byte that UTF-8 does not use are both dropped,
    // while the valid x between them is kept.
    field->Type(std::string("\xC3", 1) + "x" + std::string("\xFF", 1));
    EXPECT_EQ(field->GetText(), "Ab é!x") << "broken bytes are never text";
}

TEST_F(InputFieldTest, CharacterLimit_CountsCharactersNotBytes)
{
    field->characterLimit = 3;
    field->Type("éé");
    // "éé" is four bytes but two characters, so one more fits under the limit of 3: the "a" goes
    // in and "bc" is cut off.
    field->Type("abc");
    EXPECT_EQ(field->GetText(), "ééa");
}

TEST_F(InputFieldTest, Backspace_ErasesTheCharacterBeforeTheCaret)
{
    field->Type("aé1");
    field->Backspace();
    EXPECT_EQ(field->GetText(), "aé");
    field->Backspace();
    EXPECT_EQ(field->GetText(), "a") << "a two-byte character goes at once";
    field->Type("bc");
    // The caret goes from 3 to 2 in "abc", so Backspace takes the "b" and leaves the caret at 1,
    // not at the end.
    field->MoveCaret(-1);
    field->Backspace();
    EXPECT_EQ(field->GetText(), "ac");
    EXPECT_EQ(field->CaretPosition(), 1);
    field->MoveCaret(-9);
    heard.clear();
    field->Backspace();
    EXPECT_EQ(field->GetText(), "ac") << "nothing before the caret";
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputFieldTest, ListenersHearEveryChange_OnceAKeystroke_NeverForNothing)
{
    field->contentType = InputField::ContentType::IntegerNumber;
    // Two characters in one call make one event. The refused "x" and the SetText() with the same
    // text make none; "-4a5" is filtered to "-45" and heard once, so the equal text after it is
    // silent.
    field->Type("12");
    field->Type("x");
    field->SetText("12");
    field->ReplaceTyped("-4a5");
    field->ReplaceTyped("-45");
    EXPECT_EQ(heard, (std::vector<std::string>{"12", "-45"}));
}

TEST_F(InputFieldTest, AListenerThatRewritesTheText_LeavesTheCaretAtItsEnd)
{
    field->contentType = InputField::ContentType::IntegerNumber;
    // Calls back into the field while it is still reporting its change, which shortens the text
    // from two characters to one. The field must not put back a caret position worked out for the
    // longer text. The new text has no leading minus, so the listener does not rewrite it again.
    field->onValueChanged.Add([this](const std::string& text) {
        if (text.starts_with('-')) {
            field->SetText(text.substr(1));
        }
    });
    field->ReplaceTyped("-7");
    EXPECT_EQ(field->GetText(), "7");
    Keys("3");
    EXPECT_EQ(field->GetText(), "73");
    EXPECT_EQ(field->CaretPosition(), 2);
}

TEST_F(InputFieldTest, TypedTextGoesToTheClickedField_AndNotWhenItCannotTakeIt)
{
    Ui().TypeText("lost");
    EXPECT_EQ(field->GetText(), "") << "no field has the keyboard";
    ClickField();
    ASSERT_TRUE(field->IsFocused());
    Ui().TypeText("ab");
    Ui().EraseBack();
    EXPECT_EQ(field->GetText(), "a");
    // The field was focused by the click, so focus alone must not be enough: neither typing nor
    // erasing may change a field that is not interactable.
    field->interactable = false;
    Ui().TypeText("c");
    Ui().EraseBack();
    EXPECT_EQ(field->GetText(), "a");
}

TEST_F(InputFieldTest, Caret_BlinksAtTheTextWhileTheFieldHasTheKeyboard)
{
    Frame();
    EXPECT_FALSE(CaretShown()) << "no keyboard, no caret";
    ClickField();
    field->Type("12");
    Frame();
    ASSERT_TRUE(CaretShown()) << "lit right after a keystroke";
    // Centred text: the caret stands at its right end.
    EXPECT_NEAR(CaretX(), Width("12") * 0.5f, 0.5f);
    ui.world.GetInput().KeyDown(engine::Key::Left);
    Frame();
    // The text "12" starts at minus half its width from the centre, and the caret now stands one
    // character further, after the "1".
    EXPECT_NEAR(CaretX(), Width("1") - Width("12") * 0.5f, 0.5f);

    shown->alignment = engine::Text::Align::Left;
    // The caret is still behind the "1", so the text becomes "132" and the caret stands after
    // "13". The rectangle is 300 wide, which puts its left edge at -150.
    field->Type("3");
    Frame();
    EXPECT_NEAR(CaretX(), Width("13") - 150.0f, 0.5f) << "left-aligned: from the rectangle's left edge";

    // The rate counts whole blinks per second, lit for the first half and dark for the second. The
    // extra 0.05 s carries the clock clearly past the switch, and another half blink brings it
    // into the next lit phase.
    const double halfBlink = 0.5 / field->caretBlinkRate;
    ui.world.Advance(halfBlink + 0.05, 60);
    EXPECT_FALSE(CaretShown()) << "off for the second half of a blink";
    ui.world.Advance(halfBlink, 60);
    EXPECT_TRUE(CaretShown());

    ui.world.GetInput().KeyDown(engine::Key::Enter);
    Frame();
    EXPECT_FALSE(field->IsFocused()) << "Enter lets go of the keyboard";
    EXPECT_FALSE(CaretShown());
}

TEST_F(InputFieldTest, ADestroyedCaretOrTextIsForgotten)
{
    // Only the field's own references are cleared. The fixture's caret and shown pointers are left
    // dangling, so CaretShown(), CaretX() and Width() must not be used after this.
    ui.world.Destroy(caret->Object());
    ui.world.Destroy(shown->Object());
    Frame();
    EXPECT_EQ(field->caret, nullptr);
    EXPECT_EQ(field->textComponent, nullptr);
    ClickField();
    field->Type("1");
    Frame();
    EXPECT_EQ(field->GetText(), "1");
}

TEST_F(InputFieldTest, ChangeEvent_IsBindableByName)
{
    const auto* declared = field->Fields().FindField("onValueChanged");
    ASSERT_NE(declared, nullptr);
    int calls = 0;
    // A listener bound by name takes no argument, though the event itself carries the new text.
    declared->addListener(*field, [&calls] { ++calls; });
    field->Type("a");
    EXPECT_EQ(calls, 1);
    EXPECT_NE(field->Fields().FindField("contentType"), nullptr);
}

} // namespace
