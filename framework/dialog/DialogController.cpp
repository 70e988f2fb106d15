/*
 * Makes dialogs as copies of the templates in baseDialogs and keeps the open ones in dialogs, with
 * current on top. A request by kind goes through GetDialog, which makes the copy, to the
 * ShowDialog overload that applies the rule, hooks the dialog's callbacks and pushes it. When the
 * current dialog closes, OnOneDialogClosed takes it off and shows the one below again; Forget
 * covers dialogs destroyed without closing. Awake has to run before requests by kind, since it
 * files the templates that GetDialog indexes.
 */
#include "framework/dialog/DialogController.h"

#include "framework/dialog/Dialog.h"
#include "framework/dialog/OkDialog.h"
#include "framework/dialog/YesNoDialog.h"
#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

namespace Vantorel {

namespace {

// A copy of a kind's template taken as its derived dialog; a template of
// another type is a scene error: the copy goes and nothing is shown.
template <class T>
T* DialogAs(DialogController& controller, DialogType type)
{
    Dialog* dialog = controller.GetDialog(type);
    // The cast of a null dialog is null too, so a missing template falls through to the return
    // with just GetDialog's log line.
    auto* typed = dynamic_cast<T*>(dialog);
    if (dialog != nullptr && typed == nullptr) {
        engine::LogLine("DialogController: the " + std::string(DialogTypeName(type)) +
                        " template is not a dialog of that kind");
        // GetDialog has already put the copy into the world, so without this it would stay there
        // unshown.
        controller.GetWorld().Destroy(dialog->Object());
    }
    return typed;
}

} // namespace

DialogController* DialogController::instance = nullptr;

void DialogController::Awake()
{
    instance = this;
    // A copy must not share the original's token.
    alive = std::make_shared<int>(0);
    FileTemplatesByKind();
}

void DialogController::FileTemplatesByKind()
{
    // Built apart from baseDialogs, because writing in place could overwrite a template the loop
    // has not reached yet.
    std::vector<Dialog*> byKind;
    for (std::size_t place = 0; place < baseDialogs.size(); ++place) {
        Dialog* original = baseDialogs[place];
        if (original == nullptr) {
            continue;
        }
        // A template's own kind beats its place: one at place 0 marked Pause goes to index 3,
        // while an unmarked one at place 1 stays at 1, leaving 0 and 2 null.
        const auto index = original->dialogType ? static_cast<std::size_t>(*original->dialogType) : place;
        // A negative kind has become a huge unsigned index by now, so this one test also keeps it
        // away from the resize below.
        if (index >= DIALOG_TYPE_COUNT) {
            continue; // no such kind
        }
        if (index >= byKind.size()) {
            byKind.resize(index + 1, nullptr);
        }
        if (byKind[index] != nullptr && byKind[index] != original) {
            engine::LogLine("DialogController: two templates for the dialog kind " +
                            std::string(DialogTypeName(static_cast<DialogType>(index))) + "; the later one is used");
        }
        byKind[index] = original;
    }
    baseDialogs = std::move(byKind);
}

void DialogController::OnDestroy()
{
    // The callbacks hold weak tokens, so dropping this reference turns those still hooked to
    // living dialogs into no-ops.
    alive.reset();
    // A controller that woke later may have taken over instance; it must stay registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void DialogController::ShowDialog(int type)
{
    ShowDialog(static_cast<DialogType>(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option)
{
    ShowDialog(GetDialog(type), option);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option)
{
    if (dialog == nullptr) {
        return;
    }
    if (current != nullptr) {
        switch (option) {
        case DialogShow::STACK:
            // Hide runs no callbacks, so the dialog keeps its place. With A open and B stacked,
            // dialogs is [A, B]; closing B leaves [A], and A is shown again.
            current->Hide();
            break;
        case DialogShow::REPLACE_CURRENT:
            current->Close();
            break;
        case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
            // The dialog handed in already exists, so refusing it means destroying it too.
            GetWorld().Destroy(dialog->Object());
            return;
        case DialogShow::SHOW_PREVIOUS:
        case DialogShow::OVER_CURRENT:
            break;
        }
    }
    current = dialog;
    // A dialog already on the stack has its listeners; adding them again would report one closing
    // twice and push a second entry.
    const bool onStack = std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
    if (option != DialogShow::SHOW_PREVIOUS && !onStack) {
        const std::weak_ptr<int> token = alive;
        dialog->onDialogOpened.Add([this, token](Dialog& d) {
            if (!token.expired()) {
                OnOneDialogOpened(d);
            }
        });
        dialog->onDialogClosed.Add([this, token](Dialog& d) {
            if (!token.expired()) {
                OnOneDialogClosed(d);
            }
        });
        dialogs.push_back(dialog);
    }
    current->Show();
    onDialogsOpened.Invoke();
}

Dialog* DialogController::GetDialog(DialogType type)
{
    const auto index = static_cast<std::size_t>(type);
    // ShowDialog(int) casts without a check, so the bound is tested here: -1 wraps to a huge
    // index, finds no template and is logged as "Unknown (-1)".
    Dialog* original = index < baseDialogs.size() ? baseDialogs[index] : nullptr;
    if (original == nullptr) {
        engine::LogLine("DialogController: no template for the dialog kind " + std::string(DialogTypeName(type)) +
                        " (" + std::to_string(static_cast<int>(type)) + ")");
        return nullptr;
    }
    // Set on the template before copying, so that the copy knows its kind even when the scene left
    // it out; CloseDialog and IsDialogShowing compare it.
    original->dialogType = type;
    auto& copy = GetWorld().Instantiate(original->Object(), Object().Position(), Object().Rotation(), nullptr);
    return copy.GetComponent<Dialog>();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content, Action onYesListener,
                                       Action onNoListener, DialogShow option)
{
    auto* dialog = DialogAs<YesNoDialog>(*this, DialogType::YesNo);
    if (dialog == nullptr) {
        return;
    }
    // Texts and answers go in before ShowDialog, which may start the show animation or destroy the
    // dialog, depending on the rule.
    CExtension::SetText(dialog->title, title);
    CExtension::SetText(dialog->message, content);
    dialog->onYesClick = std::move(onYesListener);
    dialog->onNoClick = std::move(onNoListener);
    ShowDialog(dialog, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content, Action onOkListener,
                                    DialogShow option)
{
    auto* dialog = DialogAs<OkDialog>(*this, DialogType::Ok);
    if (dialog == nullptr) {
        return;
    }
    CExtension::SetText(dialog->title, title);
    CExtension::SetText(dialog->message, content);
    dialog->onOkClick = std::move(onOkListener);
    ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog()
{
    if (current != nullptr) {
        current->Close();
    }
}

void DialogController::CloseDialog(DialogType type)
{
    // A dialog without a kind matches no type, since an empty optional equals no value.
    if (current != nullptr && current->dialogType == type) {
        current->Close();
    }
}

bool DialogController::IsDialogShowing(DialogType type) const
{
    return current != nullptr && current->dialogType == type;
}

bool DialogController::IsOnTop(const Dialog& dialog) const
{
    return current == &dialog || std::find(dialogs.begin(), dialogs.end(), &dialog) == dialogs.end();
}

void DialogController::OnOneDialogOpened(Dialog& /*dialog*/) {}

void DialogController::OnOneDialogClosed(Dialog& dialog)
{
    if (&dialog != current) {
        return;
    }
    // Cleared first, so that listeners of onDialogsClosed already find no dialog showing.
    current = nullptr;
    // The current dialog is the top of the stack.
    if (const auto it = std::find(dialogs.rbegin(), dialogs.rend(), &dialog); it != dialogs.rend()) {
        // A reverse iterator's base() lies one element further on, hence the step: for the last of
        // [A, B], next(it) is at A and its base() at B, which is erased.
        dialogs.erase(std::next(it).base());
    }
    if (dialogs.empty()) {
        onDialogsClosed.Invoke();
    } else {
        ShowDialog(dialogs.back(), DialogShow::SHOW_PREVIOUS);
    }
}

// After a normal close the dialog is already off the stack, so its later destruction ends at the
// first test. One below the top is removed without touching current, so its dead pointer is not
// shown again later.
void DialogController::Forget(Dialog& dialog)
{
    const auto it = std::find(dialogs.begin(), dialogs.end(), &dialog);
    if (it == dialogs.end()) {
        return;
    }
    dialogs.erase(it);
    if (current != &dialog) {
        return;
    }
    current = nullptr;
    if (dialogs.empty()) {
        onDialogsClosed.Invoke();
    } else if (!dialogs.back()->Object().IsDestroyed()) {
        ShowDialog(dialogs.back(), DialogShow::SHOW_PREVIOUS);
    }
}

void DialogController::DeclareFields(engine::FieldList& fields)
{
    fields.Field("baseDialogs", &DialogController::baseDialogs)
        .Runtime("current", &DialogController::current)
        .Runtime("dialogs", &DialogController::dialogs)
        .Operation("CloseCurrentDialog", &DialogController::CloseCurrentDialog);
}

} // namespace Vantorel
