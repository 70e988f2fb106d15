#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

#include <memory>

namespace Vantorel {

// The framework's button base: every click plays the default button sound,
// then the derived button does its own action.
class MyButton : public engine::Component {
public:
    engine::Button* button = nullptr;

    // The one click handler; overrides call this first.
    virtual void OnButtonClick();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    // The button may outlive this component; its listener checks this token.
    std::shared_ptr<int> clickToken;
};

} // namespace Vantorel
