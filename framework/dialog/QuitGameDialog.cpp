/*
 * Makes the yes answer ask the world to quit, which happens before the button sound and Close in
 * YesNoDialog's yes handler.
 */
#include "framework/dialog/QuitGameDialog.h"

#include "engine/core/World.h"

namespace Vantorel {

void QuitGameDialog::Start()
{
    YesNoDialog::Start();
    onYesClick = [this] { Quit(); };
}

void QuitGameDialog::Quit()
{
    GetWorld().Quit();
}

void QuitGameDialog::DeclareFields(engine::FieldList& fields)
{
    YesNoDialog::DeclareFields(fields);
    fields.Operation("Quit", &QuitGameDialog::Quit);
}

} // namespace Vantorel
