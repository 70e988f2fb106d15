#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vantorel {

// Make a click on tab button i call select(i), for as long as `alive` lives
// (a button may outlive the strip that listens to it). Objects without a
// button are skipped.
void ListenToTabButtons(const std::vector<engine::GameObject*>& tabButtons, const std::shared_ptr<int>& alive,
                        const std::function<void(int)>& select);

} // namespace Vantorel
