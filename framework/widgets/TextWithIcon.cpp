/*
 * Compares the text's character count with the last one on each fixed step and moves the icon only
 * when it differs. The width is estimated from the count and the font size, not measured from the
 * glyphs.
 */
#include "framework/widgets/TextWithIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantorel {

namespace {

// Characters, not bytes: a UTF-8 continuation byte starts no character.
int CharacterCount(const std::string& text)
{
    int count = 0;
    for (const char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

} // namespace

void TextWithIcon::FixedUpdate()
{
    if (text == nullptr) {
        return;
    }
    const int length = CharacterCount(text->text);
    // A new font size, a changed isLeft or another text of equal length does not trigger a move;
    // those need a direct call to UpdateIconPosition.
    if (length != lastLenght) {
        lastLenght = length;
        UpdateIconPosition();
    }
}

void TextWithIcon::UpdateIconPosition()
{
    if (icon == nullptr || text == nullptr) {
        return;
    }
    // Half the font size per character plus 10: 6 characters at size 20 give 70, so the icon goes
    // to x -35 or 35.
    const float width = static_cast<float>(CharacterCount(text->text)) * static_cast<float>(text->fontSize) * 0.5f + 10.0f;
    icon->SetLocalPosition({isLeft ? -width * 0.5f : width * 0.5f, 0.0f, 0.0f});
}

void TextWithIcon::DeclareFields(engine::FieldList& fields)
{
    fields.Field("icon", &TextWithIcon::icon)
        .Field("text", &TextWithIcon::text)
        .Field("isLeft", &TextWithIcon::isLeft)
        .Field("lastLenght", &TextWithIcon::lastLenght)
        .Operation("UpdateIconPosition", &TextWithIcon::UpdateIconPosition);
}

} // namespace Vantorel
