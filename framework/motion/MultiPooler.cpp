/*
 * Lends out copies of its templates and takes them back for reuse. GetPooledObject pops a waiting
 * copy or makes a new one, and Push switches a copy off and stacks it under its template's index.
 * The pool holds only waiting copies, so one that is never pushed back is not reused.
 */
#include "framework/motion/MultiPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vantorel {

void MultiPooler::Awake()
{
    arrayPooledObjects.assign(objectTemplates.size(), {});
}

void MultiPooler::OnDestroy()
{
    // Pooled objects may go before the pooler; forget them rather than keep pointers.
    arrayPooledObjects.clear();
}

bool MultiPooler::IsTemplate(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < objectTemplates.size() &&
           objectTemplates[static_cast<std::size_t>(index)] != nullptr;
}

engine::GameObject* MultiPooler::GetObjectTemplate(int index) const
{
    return IsTemplate(index) ? objectTemplates[static_cast<std::size_t>(index)] : nullptr;
}

engine::GameObject* MultiPooler::GetPooledObject(int index)
{
    if (!IsTemplate(index)) {
        return nullptr;
    }
    auto slot = static_cast<std::size_t>(index);
    // The templates may have grown since Awake made the stacks; without this the slot could lie
    // outside the array.
    if (arrayPooledObjects.size() < objectTemplates.size()) {
        arrayPooledObjects.resize(objectTemplates.size());
    }
    auto& stack = arrayPooledObjects[slot];
    // The copy pushed last comes out first, and those destroyed while waiting are dropped.
    while (!stack.empty()) {
        engine::GameObject* pooled = stack.back();
        stack.pop_back();
        if (!pooled->IsDestroyed()) {
            pooled->SetActive(true);
            return pooled;
        }
    }
    return &GetWorld().Instantiate(*objectTemplates[slot]);
}

void MultiPooler::Push(engine::GameObject& object, int index)
{
    if (!IsTemplate(index)) {
        GetWorld().Destroy(object);
        return;
    }
    if (arrayPooledObjects.size() < objectTemplates.size()) {
        arrayPooledObjects.resize(objectTemplates.size());
    }
    object.SetActive(false);
    // The caller must pass the index the object came from, as nothing here compares it with the
    // template.
    arrayPooledObjects[static_cast<std::size_t>(index)].push_back(&object);
}

void MultiPooler::DeclareFields(engine::FieldList& fields)
{
    fields.Field("objectTemplates", &MultiPooler::objectTemplates);
}

} // namespace Vantorel
