/*
 * Wires tab buttons to one select callback, each handler keeping its own copy of the callback and
 * of its button's index.
 */
#include "framework/widgets/TabButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Vantorel {

void ListenToTabButtons(const std::vector<engine::GameObject*>& tabButtons, const std::shared_ptr<int>& alive,
                        const std::function<void(int)>& select)
{
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        auto* button = tabButtons[i] != nullptr ? tabButtons[i]->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // Only a weak reference is captured: a shared one would keep the token alive as long as
        // the handler, and the expiry test could never stop a call.
        button->onClick.Add([select, index = static_cast<int>(i), token = std::weak_ptr<int>(alive)] {
            if (!token.expired()) {
                select(index);
            }
        });
    }
}

} // namespace Vantorel
