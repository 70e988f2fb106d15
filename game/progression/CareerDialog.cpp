/*
 * Opens the career panel on its first tab and then refreshes the statistics, skipping whichever of
 * the two references is not set.
 */
#include "game/progression/CareerDialog.h"

#include "game/progression/StatsInfo.h"

#include "framework/widgets/TabBehaviour.h"

namespace Vantorel {

void CareerDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("statsInfo", &CareerDialog::statsInfo).Field("tab", &CareerDialog::tab);
}

void CareerDialog::ShowDialog()
{
    if (tab != nullptr) {
        tab->SetCurrentTab(0);
    }
    if (statsInfo != nullptr) {
        statsInfo->UpdateInfo();
    }
}

} // namespace Vantorel
