#pragma once

#include "framework/dialog/Dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vantorel {

// A dialog with tabs: one button and one content per tab; selecting the tab
// already selected does nothing. A click on tab button i selects tab i.
class TabDialog : public engine::Behaviour<TabDialog, Dialog> {
public:
    std::vector<engine::GameObject*> tabButtons;
    std::vector<engine::GameObject*> tabContents; // same indices as tabButtons
    std::vector<engine::GameObject*> tabNameObjects; // scene data for derived dialogs
    std::vector<std::string> tabName;                // scene data for derived dialogs
    int currentTab = 0;

    // Select the tab when it is not the current one.
    void SetCurrentTab(int index);
    // Play the button sound and select the tab.
    void TabChanged(int index);

    // Listens to the tab buttons.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);

protected:
    // Hooks run for every tab on each change, in this order.
    virtual void TabVisible(int index);
    // Show the tab's content.
    virtual void TabSelected(int index);
    // Hide the tab's content.
    virtual void TabUnselected(int index);

private:
    void ShowContent(int index, bool shown);

    std::shared_ptr<int> listening;
};

} // namespace Vantorel
