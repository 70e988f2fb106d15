#pragma once

namespace engine {
class GameObject;
}

namespace Vantorel {

// Small transform helpers the framework's lists use.
class PluginExtension final {
public:
    PluginExtension() = delete;

    // Set one coordinate of the object's local position; the other two stay.
    static void SetLocalX(engine::GameObject& transform, float x);
    static void SetLocalY(engine::GameObject& transform, float y);
};

} // namespace Vantorel
