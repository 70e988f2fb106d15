#pragma once

#include "framework/dialog/DialogType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantorel {

class Dialog;

// Creates framework dialogs from their templates by kind and keeps the open
// ones on a stack; a DialogShow rule says what happens to the dialog already
// open when another is shown.
class DialogController final : public engine::Behaviour<DialogController> {
public:
    using Action = std::function<void()>;

    static DialogController* instance;

    Dialog* current = nullptr;        // the dialog on top, or none
    // The templates, indexed by DialogType value (gaps: kinds without one).
    // A template that carries its own dialogType is filed under that kind
    // when the controller wakes, wherever it is listed; one that does not
    // keeps its place in the list as its kind.
    std::vector<Dialog*> baseDialogs;
    engine::Event<> onDialogsOpened;  // after every dialog shown here
    engine::Event<> onDialogsClosed;  // the last dialog on the stack closed
    std::vector<Dialog*> dialogs;     // open dialogs, top last

    // Show a new dialog of the kind unless one is open.
    void ShowDialog(int type);
    // Show a new dialog of the kind under the rule (nothing without a template).
    void ShowDialog(DialogType type, DialogShow option);
    // Show the dialog under the rule; nullptr shows nothing.
    void ShowDialog(Dialog* dialog, DialogShow option);
    // A new, not yet shown copy of the kind's template; nullptr (and one log
    // line naming the kind) when the scene has no template for it.
    [[nodiscard]] Dialog* GetDialog(DialogType type);
    // Show a yes/no dialog with these texts and answers (no answer: nullptr).
    void ShowYesNoDialog(const std::string& title, const std::string& content, Action onYesListener,
                         Action onNoListener, DialogShow option);
    // Show an ok dialog with these texts and answer.
    void ShowOkDialog(const std::string& title, const std::string& content, Action onOkListener, DialogShow option);
    // Close the dialog on top, if any.
    void CloseCurrentDialog();
    // Close the dialog on top when it is of the kind; one deeper stays open.
    void CloseDialog(DialogType type);
    // A dialog is open.
    [[nodiscard]] bool IsDialogShowing() const { return current != nullptr; }
    // The dialog on top is of the kind.
    [[nodiscard]] bool IsDialogShowing(DialogType type) const;
    // The dialog is the one on top, or not one of this controller's.
    [[nodiscard]] bool IsOnTop(const Dialog& dialog) const;

    // Each shown dialog reports here when it opens (nothing to do) and closes.
    void OnOneDialogOpened(Dialog& dialog);
    void OnOneDialogClosed(Dialog& dialog);
    // A dialog destroyed without closing leaves the stack; the one below comes back.
    void Forget(Dialog& dialog);

    // Registers as instance and files the templates by kind.
    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void FileTemplatesByKind();

    // The dialogs' callbacks may outlive the controller; they check this token.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace Vantorel
