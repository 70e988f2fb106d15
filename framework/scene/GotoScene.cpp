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
    if (useKeyCode && DialogFreeKeyDown(GetWorld(), keyCode)) {
        LoadScene();
    }
}

} // namespace Vantorel
