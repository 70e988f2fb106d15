/*
 * Sends a click and an optional key down one path: Update calls OnButtonClick, so the key gets the
 * base button's behaviour as well as the scene change.
 */
#include "framework/scene/ButtonGotoScene.h"

#include "framework/CUtils.h"
#include "framework/scene/DialogFreeKey.h"

namespace Vantorel {

void ButtonGotoScene::OnButtonClick()
{
    MyButton::OnButtonClick();
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void ButtonGotoScene::Update()
{
    // An empty keyCode makes DialogFreeKeyDown return false, so useKeyCode alone triggers nothing.
    if (useKeyCode && DialogFreeKeyDown(GetWorld(), keyCode)) {
        OnButtonClick();
    }
}

void ButtonGotoScene::DeclareFields(engine::FieldList& fields)
{
    // Adds the base button's fields, which the list below does not name.
    MyButton::DeclareFields(fields);
    fields.Field("sceneIndex", &ButtonGotoScene::sceneIndex)
        .Field("useScreenFader", &ButtonGotoScene::useScreenFader)
        .Field("useKeyCode", &ButtonGotoScene::useKeyCode)
        .Enum("keyCode", &ButtonGotoScene::keyCode,
              {{"Escape", engine::Key::Escape}, {"Enter", engine::Key::Enter}, {"Space", engine::Key::Space},
               {"Left", engine::Key::Left}, {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
               {"Down", engine::Key::Down}});
}

} // namespace Vantorel
