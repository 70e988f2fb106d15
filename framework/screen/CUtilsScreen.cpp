// The screen part of CUtils.
#include "framework/CUtils.h"

#include "framework/screen/UICamera.h"

#include <cmath>

namespace Vantorel {

bool CUtils::IsOutOfScreen(engine::Vec3 position, float padding)
{
    // Without a fitted camera there is no design area to leave.
    const UICamera* ui = UICamera::instance;
    if (ui == nullptr) {
        return false;
    }
    return std::fabs(position.x) > ui->GetWidth() + padding || std::fabs(position.y) > ui->GetHeight() + padding;
}

} // namespace Vantorel
