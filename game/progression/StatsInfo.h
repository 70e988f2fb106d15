#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

// The career's statistics tab: the best plane reached, the player level, the
// earning per second as the runway shows it, and the coins earned in all.
class StatsInfo final : public engine::Behaviour<StatsInfo> {
public:
    engine::Image* unlockedPlane = nullptr;
    std::vector<std::string> planeSprites; // plane pictures by plane index
    engine::Text* levelTxt = nullptr;
    engine::Text* earningPerSecondTxt = nullptr;
    engine::Text* totalEarningTxt = nullptr;
    bool hasSpeedX2 = false; // the boost as last seen

    // Shows everything as it stands now.
    void UpdateInfo();
    // The plane level whose picture is shown (0 before the first UpdateInfo).
    [[nodiscard]] int ShownPlaneLevel() const { return shownPlaneLevel; }

    // When the boost starts or ends, the earning follows at the next step.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void UpdateEarning();

    int shownPlaneLevel = 0;
};

} // namespace Vantorel
