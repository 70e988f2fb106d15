#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Vantorel {

void CExtension::SetText(engine::GameObject& object, const std::string& text)
{
    if (auto* element = object.GetComponent<engine::Text>()) {
        element->text = text;
    }
}

} // namespace Vantorel
