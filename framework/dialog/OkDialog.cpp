/*
 * Answers the ok button by running the optional callback before closing the dialog.
 */
#include "framework/dialog/OkDialog.h"

#include "framework/audio/Sound.h"

namespace Vantorel {

void OkDialog::OnOkClick()
{
    Sound::PlayButtonSound(Sound::Button::Default);
    // Calling an empty std::function throws, so a dialog without a callback skips it.
    if (onOkClick) {
        onOkClick();
    }
    Sound::PlayButtonSound(Sound::Button::Default);
    Close();
}

void OkDialog::DeclareFields(engine::FieldList& fields)
{
    Dialog::DeclareFields(fields);
    fields.Field("title", &OkDialog::title)
        .Field("message", &OkDialog::message)
        .Operation("OnOkClick", &OkDialog::OnOkClick);
}

} // namespace Vantorel
