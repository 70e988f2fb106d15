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
    if (useKeyCode && DialogFreeKeyDown(GetWorld(), keyCode)) {
        OnButtonClick();
    }
}

} // namespace Vantorel
