/*
 * Keeps an int and pushes it as text to its own object on waking and on each SetNumber; code that
 * writes number directly must call UpdateUI itself.
 */
#include "framework/widgets/CTextNumber.h"

#include "framework/widgets/CExtension.h"

#include <string>

namespace Vantorel {

void CTextNumber::Awake()
{
    // A number set before Awake is lost here, since defaultValue replaces it.
    number = defaultValue;
    UpdateUI();
}

void CTextNumber::SetNumber(int value)
{
    number = value;
    UpdateUI();
}

void CTextNumber::UpdateUI()
{
    CExtension::SetText(Object(), std::to_string(number));
}

void CTextNumber::DeclareFields(engine::FieldList& fields)
{
    fields.Field("defaultValue", &CTextNumber::defaultValue)
        .Field("number", &CTextNumber::number)
        .Operation("UpdateUI", &CTextNumber::UpdateUI);
}

} // namespace Vantorel
