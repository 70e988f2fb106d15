#include "game/progression/ShopDialog.h"

namespace Vantorel {

void ShopDialog::ShowDialog()
{
    // The panel's content arrives with the shop.
}

void ShopDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Operation("ShowDialog", &ShopDialog::ShowDialog);
}

} // namespace Vantorel
