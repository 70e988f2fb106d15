/*
 * Plays the button sound, then loads the scene at gotoIndex; the index and the fader choice are
 * declared as fields.
 */
#include "framework/dialog/ButtonPlay.h"

#include "framework/CUtils.h"

namespace Vantorel {

void ButtonPlay::OnButtonClick()
{
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

void ButtonPlay::DeclareFields(engine::FieldList& fields)
{
    MyButton::DeclareFields(fields);
    fields.Field("gotoIndex", &ButtonPlay::gotoIndex).Field("useScreenFader", &ButtonPlay::useScreenFader);
}

} // namespace Vantorel
