/*
 * Fills a ComponentTypes table with the engine's component classes, pairing each class with a text
 * name in one chained call.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentTypes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void AddEngineComponents(ComponentTypes& types)
{
    // The names are literals, not derived from the classes, so a class can be renamed in C++
    // without touching scene files as long as its string stays. Changing a string breaks the files
    // that use it. A new component type needs its header above and an entry here before a file can
    // name it.
    types.Add<Animator>("Animator")
        .Add<AudioSource>("AudioSource")
        .Add<BoxCollider2D>("BoxCollider2D")
        .Add<Button>("Button")
        .Add<Camera>("Camera")
        .Add<Canvas>("Canvas")
        .Add<CircleCollider2D>("CircleCollider2D")
        .Add<Image>("Image")
        .Add<InputField>("InputField")
        .Add<RectMask>("RectMask")
        .Add<RectTransform>("RectTransform")
        .Add<Rigidbody2D>("Rigidbody2D")
        .Add<ScrollView>("ScrollView")
        .Add<SpriteRenderer>("SpriteRenderer")
        .Add<Text>("Text")
        .Add<Toggle>("Toggle")
        .Add<TweenPath>("TweenPath");
}

} // namespace engine
