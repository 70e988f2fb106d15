#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Vantorel {

// Small helpers on scene objects.
class CExtension final {
public:
    CExtension() = delete;

    // Set the text of the text component on the object; nothing when it has none.
    static void SetText(engine::GameObject& object, const std::string& text);
};

} // namespace Vantorel
