#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Vantorel {

// Reusable copies of several templates: one stack of inactive objects per template.
class MultiPooler final : public engine::Behaviour<MultiPooler> {
public:
    std::vector<engine::GameObject*> objectTemplates;
    std::vector<std::vector<engine::GameObject*>> arrayPooledObjects;

    // A pooled copy of template `index`, active; a new copy when none waits.
    // nullptr for an index outside the templates.
    [[nodiscard]] engine::GameObject* GetPooledObject(int index);
    // Switch the object off and keep it for template `index`; with an index
    // outside the templates the object is destroyed instead.
    void Push(engine::GameObject& object, int index);
    // Template `index`, or nullptr outside the templates.
    [[nodiscard]] engine::GameObject* GetObjectTemplate(int index) const;

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    [[nodiscard]] bool IsTemplate(int index) const;
};

} // namespace Vantorel
