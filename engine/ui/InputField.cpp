/*
 * Edits one line of UTF-8 text at a byte caret and mirrors it into a Text component. Typed input
 * goes through Insert, which cuts it into characters and asks Accepts about each one. Typing,
 * erasing and SetText all end in Changed, which refreshes the shown text, restarts the blink and
 * tells the listeners. Update handles the keys and draws the caret only while UiSystem names this
 * field as the focused one.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t CharLength(std::string_view s)
{
    if (s.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        // C0 and C1 could only spell ASCII in two bytes, which UTF-8 forbids.
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // A character cut off at the end counts as broken; the loop below also relies on these bytes
    // being there.
    if (s.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            return 0;
        }
    }
    return length;
}

// Counts the bytes that start a character, so "aé" is three bytes but two characters.
int CountChars(std::string_view s)
{
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

bool IsDigit(std::string_view ch)
{
    return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
}

} // namespace

void InputField::DeclareFields(FieldList& fields)
{
    fields.Field("interactable", &InputField::interactable)
        .Enum("contentType", &InputField::contentType,
              {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber}})
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("caret", &InputField::caret)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("onValueChanged", &InputField::onValueChanged);
}

bool InputField::Accepts(ContentType type, std::string_view current, std::size_t at, std::string_view ch)
{
    const bool minusInFront = !current.empty() && current[0] == '-';
    switch (type) {
    case ContentType::IntegerNumber:
        if (IsDigit(ch)) {
            // Nothing may go before the minus: a 3 typed at the start of "-5" would give "3-5".
            return !(minusInFront && at == 0);
        }
        return ch == "-" && at == 0 && !minusInFront;
    case ContentType::Standard:
        // One line: no line breaks, tabs or other control characters.
        return !(ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F));
    }
    return false;
}

void InputField::SetText(std::string value)
{
    // Compared before the move, which leaves value unspecified.
    const bool changed = value != text;
    text = std::move(value);
    caretByte = text.size();
    Changed(changed);
}

bool InputField::IsFocused() const
{
    const auto* ui = GetWorld().TryGet<UiSystem>();
    return ui != nullptr && ui->Focused() == this;
}

bool InputField::Insert(std::string_view utf8)
{
    bool inserted = false;
    // The limit counts characters, not bytes: with a limit of 3 and "ab" in the field, typing "éx"
    // takes the é and drops the x.
    int count = CountChars(text);
    while (!utf8.empty()) {
        const std::size_t length = CharLength(utf8);
        if (length == 0) {
            utf8.remove_prefix(1); // a broken byte is never text
            continue;
        }
        const std::string_view ch = utf8.substr(0, length);
        utf8.remove_prefix(length);
        if ((characterLimit > 0 && count >= characterLimit) || !Accepts(contentType, text, caretByte, ch)) {
            // A refused character is skipped and the rest still tried. Accepts sees the text as
            // grown so far, so "--5" typed into an empty integer field leaves "-5".
            continue;
        }
        text.insert(caretByte, ch);
        caretByte += length;
        ++count;
        inserted = true;
    }
    return inserted;
}

void InputField::Type(std::string_view utf8)
{
    if (!interactable) {
        return;
    }
    // Called even when nothing went in, so a refused key still relights the caret.
    Changed(Insert(utf8));
}

void InputField::ReplaceTyped(std::string_view utf8)
{
    if (!interactable) {
        return;
    }
    // The old text goes first, so the limit and the content type judge the new characters as if
    // typed into an empty field. If none is accepted the field ends up empty. The copy kept here
    // lets retyping the same text pass without telling the listeners.
    const std::string before = std::move(text);
    text.clear();
    caretByte = 0;
    Insert(utf8);
    Changed(text != before);
}

void InputField::Backspace()
{
    if (!interactable || caretByte == 0) {
        return;
    }
    // With "é" before a caret at byte 2, this starts at byte 1, steps back to the lead byte at 0
    // and erases both.
    std::size_t from = caretByte - 1;
    while (from > 0 && IsContinuation(static_cast<unsigned char>(text[from]))) {
        --from; // back over the continuation bytes of the character
    }
    text.erase(from, caretByte - from);
    caretByte = from;
    Changed(true);
}

void InputField::MoveCaret(int characters)
{
    for (; characters < 0 && caretByte > 0; ++characters) {
        do {
            --caretByte;
        } while (caretByte > 0 && IsContinuation(static_cast<unsigned char>(text[caretByte])));
    }
    for (; characters > 0 && caretByte < text.size(); --characters) {
        // SetText does not filter, so a malformed byte may be here. CharLength gives 0 for it, and
        // the minimum of 1 keeps the caret moving.
        caretByte += std::max<std::size_t>(1, CharLength(std::string_view(text).substr(caretByte)));
    }
    caretByte = std::min(caretByte, text.size());
    caretShownAt = GetWorld().GetTime().time;
}

int InputField::CaretPosition() const
{
    return CountChars(std::string_view(text).substr(0, caretByte));
}

void InputField::Changed(bool changed)
{
    // Done before the listeners run, so that one calling SetText has the last word on what is
    // shown.
    if (textComponent != nullptr) {
        textComponent->text = text;
    }
    caretShownAt = GetWorld().GetTime().time; // the caret stays lit while typing
    if (changed) {
        // A listener may rewrite the text (SetText); the caret follows that.
        onValueChanged.Invoke(text);
    }
}

void InputField::OnPointerClick(const PointerEvent& /*event*/)
{
    if (interactable && IsActiveAndEnabled()) {
        GetWorld().Get<UiSystem>().SetFocus(this);
        // The caret goes to the end wherever the click landed.
        caretByte = text.size();
        caretShownAt = GetWorld().GetTime().time;
    }
}

void InputField::Update()
{
    // Checked on each update, so a field that lost the focus elsewhere hides its caret here.
    if (!IsFocused() || !interactable) {
        HideCaret();
        return;
    }
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Key::Enter)) {
        GetWorld().Get<UiSystem>().SetFocus(nullptr);
        // Returns before ShowCaret, which would light the caret again.
        HideCaret();
        return;
    }
    if (input.GetKeyDown(Key::Left)) {
        MoveCaret(-1);
    }
    if (input.GetKeyDown(Key::Right)) {
        MoveCaret(1);
    }
    ShowCaret();
}

void InputField::ShowCaret()
{
    if (caret == nullptr) {
        return;
    }
    // The caret is lit for the first half of each period: a rate of 0.85 gives about 1.18 seconds,
    // 0.59 of them lit. A rate of zero or less keeps it lit all the time.
    const double period = caretBlinkRate > 0.0f ? 1.0 / caretBlinkRate : 0.0;
    const double since = GetWorld().GetTime().time - caretShownAt;
    GameObject& mark = caret->Object();
    mark.SetActive(period <= 0.0 || std::fmod(std::max(0.0, since), period) < period * 0.5);
    auto* rect = mark.GetComponent<RectTransform>();
    if (textComponent == nullptr || rect == nullptr) {
        return;
    }
    // The caret sits in the text's rectangle, measured from its centre.
    auto& metrics = GetWorld().Get<TextMetrics>();
    const std::string_view shown = textComponent->text;
    const std::string_view before = shown.substr(0, std::min(caretByte, shown.size()));
    const float full = metrics.LineWidth(shown, textComponent->fontSize, textComponent->bold);
    const float prefix = metrics.LineWidth(before, textComponent->fontSize, textComponent->bold);
    const float width = textComponent->GetComponent<RectTransform>() != nullptr
                            ? textComponent->GetComponent<RectTransform>()->Size().x
                            : full;
    float x = prefix - full * 0.5f;
    if (textComponent->alignment == Text::Align::Left) {
        x = prefix - width * 0.5f;
    } else if (textComponent->alignment == Text::Align::Right) {
        x = width * 0.5f - full + prefix;
    }
    const Vec3 at = mark.LocalPosition();
    mark.SetLocalPosition({x, at.y, at.z});
}

void InputField::HideCaret()
{
    // Update comes here on every unfocused pass, so a caret already hidden is left alone.
    if (caret != nullptr && caret->Object().ActiveSelf()) {
        caret->Object().SetActive(false);
    }
}

void InputField::OnDisable()
{
    HideCaret();
    // Only the focused field clears the focus, so disabling another one does not take the keyboard
    // away.
    if (auto* ui = GetWorld().TryGet<UiSystem>(); ui != nullptr && ui->Focused() == this) {
        ui->SetFocus(nullptr);
    }
}

} // namespace engine
