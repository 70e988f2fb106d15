#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine {
class RectTransform;
class Text;
}

namespace Vantorel {

// Short-lived "+N" texts that rise and fade over the home screen: where a
// lap is finished and where a reward is claimed. It sits on a full-screen
// rectangle of the home canvas; its texts are copies of `itemTemplate` made
// when it wakes and reused oldest first, so showing one allocates nothing.
class FloatingNumbers final : public engine::Behaviour<FloatingNumbers> {
public:
    static FloatingNumbers* instance;

    engine::Text* itemTemplate = nullptr; // an inactive text under this object
    int poolSize = 8;
    float riseDistance = 90.0f; // canvas pixels over the whole rise
    float seconds = 1.0f;       // how long one rises

    // "+amount", shortened as the balances are, rising from a point of the world.
    void ShowAtWorld(engine::Vec3 world, long long amount);
    // The same from the centre of a UI element.
    void ShowOver(const engine::RectTransform& element, long long amount);
    // The same from the UI element the component sits on, when the scene has
    // floating numbers and the component is there.
    static void RiseOver(const engine::Component* over, long long amount);
    // How many are rising now.
    [[nodiscard]] int Rising() const;
    // The pool's texts.
    [[nodiscard]] std::vector<const engine::Text*> Items() const;

    void Awake() override;
    void OnDestroy() override;
    // Rise and fade; one that has risen its time goes back to the pool.
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    struct Item {
        engine::Text* text = nullptr;
        engine::Vec2 from;
        float age = 0.0f;
    };
    void Launch(engine::Vec2 screenPoint, long long amount);

    std::vector<Item> items;
    std::size_t next = 0;
};

} // namespace Vantorel
