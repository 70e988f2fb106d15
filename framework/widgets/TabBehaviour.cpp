/*
 * Switches a strip of tabs by passing over the button indices and running hooks that turn content
 * on or off and swap the button's sprite. Start takes the current tab from the scene and
 * subscribes to the buttons, whose clicks enter at SetCurrentTab, play the sound and go on to
 * TabChanged. Subclasses can change the look through the virtual hooks without touching the
 * selection itself.
 */
#include "framework/widgets/TabBehaviour.h"

#include "framework/audio/Sound.h"
#include "framework/widgets/TabButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Vantorel {

void TabBehaviour::Start()
{
    // Only the index is taken over: no hook runs, so contents and sprites stay as the scene set
    // them. With no active content, currentTab keeps its value.
    for (std::size_t i = 0; i < tabContents.size(); ++i) {
        if (tabContents[i] != nullptr && tabContents[i]->ActiveInHierarchy()) {
            currentTab = static_cast<int>(i);
            break;
        }
    }
    // The int's value is never read, only its lifetime counts. Once this pointer is replaced or
    // released, the click handlers, which capture this, no longer call it.
    listening = std::make_shared<int>(0);
    ListenToTabButtons(tabButtons, listening, [this](int index) { SetCurrentTab(index); });
}

void TabBehaviour::SetCurrentTab(int index)
{
    Sound::PlayButtonSound(Sound::Button::Default);
    TabChanged(index);
}

void TabBehaviour::TabChanged(int index)
{
    currentTab = index;
    // The pass is over tabButtons, so a content without a button slot at its index is not
    // switched.
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
        TabVisible(i);
        if (i == index) {
            TabSelected(i);
        } else {
            TabUnselected(i);
        }
    }
}

void TabBehaviour::TabVisible(int /*index*/) {}

void TabBehaviour::TabSelected(int index)
{
    SetLook(index, true);
}

void TabBehaviour::TabUnselected(int index)
{
    SetLook(index, false);
}

void TabBehaviour::SetLook(int index, bool selected)
{
    // A negative index becomes a huge unsigned one and fails both range checks below.
    const auto at = static_cast<std::size_t>(index);
    if (at < tabContents.size() && tabContents[at] != nullptr) {
        tabContents[at]->SetActive(selected);
    }
    auto* image = at < tabButtons.size() && tabButtons[at] != nullptr ? tabButtons[at]->GetComponent<engine::Image>()
                                                                      : nullptr;
    if (image != nullptr) {
        image->sprite = selected ? selectedSprite : unselectedSprite;
        image->SetNativeSize();
    }
}

void TabBehaviour::DeclareFields(engine::FieldList& fields)
{
    fields.Field("tabButtons", &TabBehaviour::tabButtons)
        .Field("tabContents", &TabBehaviour::tabContents)
        .Sprite("selectedSprite", &TabBehaviour::selectedSprite)
        .Sprite("unselectedSprite", &TabBehaviour::unselectedSprite)
        .Field("currentTab", &TabBehaviour::currentTab);
}

} // namespace Vantorel
