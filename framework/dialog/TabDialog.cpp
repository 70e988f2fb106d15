/*
 * Turns tab button clicks into a change of currentTab. SetCurrentTab drops a click on the current
 * tab, TabChanged then runs the hooks for each button index, and the default hooks switch contents
 * through ShowContent.
 */
#include "framework/dialog/TabDialog.h"

#include "framework/audio/Sound.h"
#include "framework/widgets/TabButtons.h"

#include "engine/core/GameObject.h"

namespace Vantorel {

void TabDialog::Start()
{
    Dialog::Start();
    listening = std::make_shared<int>(0);
    ListenToTabButtons(tabButtons, listening, [this](int index) { SetCurrentTab(index); });
}

void TabDialog::SetCurrentTab(int index)
{
    if (index != currentTab) {
        TabChanged(index);
    }
}

void TabDialog::TabChanged(int index)
{
    Sound::PlayButtonSound(Sound::Button::Default);
    // Stored before the hooks run, so an override already sees the new tab.
    currentTab = index;
    // Counts buttons, not contents: with 3 buttons and index 1, contents 0 and 2 are hidden and 1
    // is shown.
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
        TabVisible(i);
        if (i == index) {
            TabSelected(i);
        } else {
            TabUnselected(i);
        }
    }
}

void TabDialog::TabVisible(int /*index*/) {}

void TabDialog::TabSelected(int index)
{
    ShowContent(index, true);
}

void TabDialog::TabUnselected(int index)
{
    ShowContent(index, false);
}

void TabDialog::ShowContent(int index, bool shown)
{
    // A negative index becomes a huge unsigned value, so the size test rejects it too.
    const auto at = static_cast<std::size_t>(index);
    if (at < tabContents.size() && tabContents[at] != nullptr) {
        tabContents[at]->SetActive(shown);
    }
}

void TabDialog::DeclareFields(engine::FieldList& fields)
{
    Dialog::DeclareFields(fields);
    fields.Field("tabButtons", &TabDialog::tabButtons)
        .Field("tabContents", &TabDialog::tabContents)
        .Field("tabNameObjects", &TabDialog::tabNameObjects)
        .Field("tabName", &TabDialog::tabName)
        .Field("currentTab", &TabDialog::currentTab);
}

} // namespace Vantorel
