/*
 * Sends both buttons through one shared path that runs the optional callback, plays the button
 * sound and closes the dialog.
 */
#include "framework/dialog/YesNoDialog.h"

#include "framework/audio/Sound.h"

namespace Vantorel {

namespace {

// Close comes last, so the callback runs before the dialog is closed here; the test avoids calling
// an empty std::function, which throws.
void Answer(const std::function<void()>& callback, Dialog& dialog)
{
    if (callback) {
        callback();
    }
    Sound::PlayButtonSound(Sound::Button::Default);
    dialog.Close();
}

} // namespace

void YesNoDialog::OnYesClick()
{
    Answer(onYesClick, *this);
}

void YesNoDialog::OnNoClick()
{
    Answer(onNoClick, *this);
}

void YesNoDialog::DeclareFields(engine::FieldList& fields)
{
    Dialog::DeclareFields(fields);
    fields.Field("title", &YesNoDialog::title)
        .Field("message", &YesNoDialog::message)
        .Operation("OnYesClick", &YesNoDialog::OnYesClick)
        .Operation("OnNoClick", &YesNoDialog::OnNoClick);
}

} // namespace Vantorel
