#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vantorel {

// A strip of tabs: one button and one content object per tab. The selected
// tab's content is shown and its button takes the selected look. A click on
// tab button i selects tab i (the strip listens to the buttons itself).
class TabBehaviour : public engine::Behaviour<TabBehaviour> {
public:
    std::vector<engine::GameObject*> tabButtons;
    std::vector<engine::GameObject*> tabContents; // same indices as tabButtons
    std::string selectedSprite;
    std::string unselectedSprite;
    int currentTab = 0;

    // Play the button sound and select the tab, also when it is the current one.
    void SetCurrentTab(int index);
    // The selected tab.
    [[nodiscard]] int GetCurrentTabIndex() const { return currentTab; }
    // Select the tab and give every tab its look, without the sound.
    void TabChanged(int index);

    // Takes the first active content as the current tab; listens to the buttons.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);

protected:
    // Hooks run for every tab on each change, in this order.
    virtual void TabVisible(int index);
    // Show the content, selected sprite at its native size.
    virtual void TabSelected(int index);
    // Hide the content, unselected sprite at its native size.
    virtual void TabUnselected(int index);

private:
    void SetLook(int index, bool selected);

    std::shared_ptr<int> listening;
};

} // namespace Vantorel
