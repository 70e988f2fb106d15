#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Image;
class Text;

// A one-line text entry. A click gives it the keyboard (UiSystem::Focused);
// typed characters go in at the caret, filtered by the content type, and
// every change is told to the listeners with the new text.
class InputField final : public Behaviour<InputField> {
public:
    enum class ContentType {
        Standard,      // any character
        IntegerNumber, // digits, and a minus in front of them
    };

    bool interactable = true;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;        // most characters the text may hold; 0: no limit
    Text* textComponent = nullptr; // shows the text, when set
    // A thin picture inside the text's rectangle (its child, anchored at the
    // centre): shown blinking at the caret while the field has the keyboard.
    Image* caret = nullptr;
    float caretBlinkRate = 0.85f; // blinks per second
    Callbacks<const std::string&> onValueChanged;

    [[nodiscard]] const std::string& GetText() const { return text; }
    // Replace the text from code (unfiltered); the caret goes to the end.
    // Listeners hear it when it changed.
    void SetText(std::string value);

    // Whether this field takes the typed text now.
    [[nodiscard]] bool IsFocused() const;
    // Insert typed text at the caret, as keystrokes: characters the content
    // type or the limit refuse are dropped. Listeners hear once, when it changed.
    void Type(std::string_view utf8);
    // The player selects everything and types this: the text becomes what
    // the content type accepts of it. Listeners hear once, when it changed.
    void ReplaceTyped(std::string_view utf8);
    // Erase the character before the caret (nothing at the start).
    void Backspace();
    // Move the caret by a number of characters, within the text.
    void MoveCaret(int characters);
    // The caret, in characters from the start of the text.
    [[nodiscard]] int CaretPosition() const;

    // Whether the content type takes the character `ch` (one code point)
    // typed at byte offset `at` of `current`.
    [[nodiscard]] static bool Accepts(ContentType type, std::string_view current, std::size_t at, std::string_view ch);

    // A click gives the field the keyboard.
    void OnPointerClick(const PointerEvent& event) override;
    // While focused: Left and Right move the caret, Enter lets go of the keyboard; the caret blinks.
    void Update() override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields);

private:
    // Insert at the caret what the rules accept; true when something went in.
    bool Insert(std::string_view utf8);
    void Changed(bool changed);
    void ShowCaret();
    void HideCaret();

    std::string text;
    std::size_t caretByte = 0; // always on a character boundary
    double caretShownAt = 0.0; // game time the blink restarts from
};

} // namespace engine
