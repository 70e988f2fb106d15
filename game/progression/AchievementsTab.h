#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Vantorel {

class AchievementItem;
struct Achievement;

// The career's achievements tab: every achievement, one row each, made from
// the row template as needed; those ready to collect first, then those still
// to reach, then those collected, each group in definition order. It reads
// the running scene's achievements and keeps nothing of its own.
class AchievementsTab final : public engine::Behaviour<AchievementsTab> {
public:
    AchievementItem* itemTemplate = nullptr;
    engine::RectTransform* list = nullptr; // the rows' parent, laid out as a list
    float rowSize = 140.0f;                 // canvas pixels from one row to the next
    std::vector<AchievementItem*> items;    // made rows, the first ones in use

    // Show every achievement, in the order above.
    void UpdateList();
    // The achievements in the order the tab lists them.
    [[nodiscard]] static std::vector<Achievement> InListOrder(const std::vector<Achievement>& achievements);
    // How many achievements are reached and not yet collected.
    [[nodiscard]] static int CountCollectable(const std::vector<Achievement>& achievements);
    // A row's collect button: pay the reward, with the buy sound; its row goes.
    void Collect(const std::string& id);
    // The rows in use, in list order.
    [[nodiscard]] std::vector<const AchievementItem*> ShownItems() const;

    // Filled when the tab shows, and kept up with laps flown while it is open.
    void OnEnable() override;
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    std::size_t shown = 0;
};

} // namespace Vantorel
