/*
 * Gives scene loading two entries, a direct call and a key polled in Update, that both end in
 * CUtils::LoadScene.
 */
#include "framework/scene/GotoScene.h"

#include "framework/CUtils.h"
#include "framework/scene/DialogFreeKey.h"

namespace Vantorel {

void GotoScene::LoadScene()
{
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void GotoScene::Update()
{
    // An empty keyCode gives false even with useKeyCode on.
    if (useKeyCode && DialogFreeKeyDown(GetWorld(), keyCode)) {
        // The call is virtual, so a subclass that overrides LoadScene changes the key's effect
        // too.
        LoadScene();
    }
}

void GotoScene::DeclareFields(engine::FieldList& fields)
{
    fields.Field("sceneIndex", &GotoScene::sceneIndex)
        .Field("useScreenFader", &GotoScene::useScreenFader)
        .Field("useKeyCode", &GotoScene::useKeyCode)
        .Enum("keyCode", &GotoScene::keyCode,
              {{"Escape", engine::Key::Escape}, {"Enter", engine::Key::Enter}, {"Space", engine::Key::Space},
               {"Left", engine::Key::Left}, {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
               {"Down", engine::Key::Down}})
        .Operation("LoadScene", &GotoScene::LoadScene);
}

} // namespace Vantorel
