#pragma once

#include "engine/core/Fields.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantorel {

// The kinds of framework dialog; the value indexes the controller's templates.
enum class DialogType {
    PromoteQuit = 0,
    PromotePopup = 1,
    QuitGame = 2,
    Pause = 3,
    Settings = 4,
    YesNo = 5,
    Ok = 6,
    Shop = 7,
    InviteFriends = 8,
    RateGame = 9,
};

// How many kinds there are.
inline constexpr std::size_t DIALOG_TYPE_COUNT = static_cast<std::size_t>(DialogType::RateGame) + 1;

// What showing a dialog does to the one already open.
enum class DialogShow {
    DONT_SHOW_IF_OTHERS_SHOWING = 0, // keep it; the new one is destroyed unseen
    REPLACE_CURRENT = 1,             // close it
    STACK = 2,                       // hide it until the new one closes
    SHOW_PREVIOUS = 3,               // re-show a dialog already on the stack
    OVER_CURRENT = 4,                // leave it visible under the new one
};

// The kind's name ("Pause"), or "Unknown" for a value outside the list.
[[nodiscard]] constexpr std::string_view DialogTypeName(DialogType type)
{
    constexpr std::string_view NAMES[] = {"PromoteQuit", "PromotePopup", "QuitGame", "Pause",         "Settings",
                                          "YesNo",       "Ok",           "Shop",     "InviteFriends", "RateGame"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(std::size(NAMES)) ? NAMES[index] : "Unknown";
}

// The kind's name, or "None" for no kind.
[[nodiscard]] constexpr std::string_view DialogTypeName(const std::optional<DialogType>& type)
{
    return type ? DialogTypeName(*type) : "None";
}

// Declare a DialogType field, authored by the kind's name.
template <class Owner>
void DeclareDialogTypeField(engine::FieldList& fields, std::string name, DialogType Owner::*member)
{
    std::vector<std::pair<const char*, DialogType>> values;
    for (std::size_t i = 0; i < DIALOG_TYPE_COUNT; ++i) {
        const auto type = static_cast<DialogType>(i);
        values.emplace_back(DialogTypeName(type).data(), type);
    }
    fields.Enum(std::move(name), member, values);
}

// Declare a DialogType field that may be left out (authored "None").
template <class Owner>
void DeclareDialogTypeField(engine::FieldList& fields, std::string name, std::optional<DialogType> Owner::*member)
{
    fields.Enum(std::move(name), member,
                {{"PromoteQuit", DialogType::PromoteQuit},
                 {"PromotePopup", DialogType::PromotePopup},
                 {"QuitGame", DialogType::QuitGame},
                 {"Pause", DialogType::Pause},
                 {"Settings", DialogType::Settings},
                 {"YesNo", DialogType::YesNo},
                 {"Ok", DialogType::Ok},
                 {"Shop", DialogType::Shop},
                 {"InviteFriends", DialogType::InviteFriends},
                 {"RateGame", DialogType::RateGame}});
}

// Declare a DialogShow field, authored by the rule's name.
template <class Owner>
void DeclareDialogShowField(engine::FieldList& fields, std::string name, DialogShow Owner::*member)
{
    fields.Enum(std::move(name), member,
                {{"DONT_SHOW_IF_OTHERS_SHOWING", DialogShow::DONT_SHOW_IF_OTHERS_SHOWING},
                 {"REPLACE_CURRENT", DialogShow::REPLACE_CURRENT},
                 {"STACK", DialogShow::STACK},
                 {"SHOW_PREVIOUS", DialogShow::SHOW_PREVIOUS},
                 {"OVER_CURRENT", DialogShow::OVER_CURRENT}});
}

} // namespace Vantorel
