/*
 * Restores a stored choice by replaying it as a click, so that the highlights and selectedIndex
 * are set in one place. Clicks change only memory until SaveChanged writes the index to the
 * preferences.
 */
#include "framework/widgets/RadioGroup.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Vantorel {

void RadioGroup::Start()
{
    OnItemClick(CPlayerPrefs::GetInt(preferenceKey, 0));
}

void RadioGroup::OnItemClick(int index)
{
    for (std::size_t i = 0; i < highlights.size(); ++i) {
        // A null entry keeps its place, so the later highlights still match their option indices.
        if (highlights[i] != nullptr) {
            highlights[i]->Object().SetActive(static_cast<int>(i) == index);
        }
    }
    selectedIndex = index;
}

void RadioGroup::SaveChanged()
{
    CPlayerPrefs::SetInt(preferenceKey, selectedIndex);
}

void RadioGroup::DeclareFields(engine::FieldList& fields)
{
    fields.Field("highlights", &RadioGroup::highlights)
        .Field("preferenceKey", &RadioGroup::preferenceKey)
        .Field("selectedIndex", &RadioGroup::selectedIndex)
        .Operation("SaveChanged", &RadioGroup::SaveChanged);
}

} // namespace Vantorel
