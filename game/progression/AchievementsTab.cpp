/*
 * Turns the running scene's achievements into a sorted list of reused rows, and pays out a reward
 * when its button asks for it. UpdateList runs on enabling and again at each fixed step: it sorts
 * a copy of the achievements, adds rows if there are too few, fills the ones in use and hides the
 * rest. Rows are tied to achievements by position alone, so one row may show a different
 * achievement after the next refresh. Collect pays first and then runs the same refresh, which
 * regroups the list.
 */
#include "game/progression/AchievementsTab.h"

#include "game/progression/AchievementItem.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/SkyfleetAchievements.h"

#include "framework/achievements/Achievement.h"
#include "framework/audio/Sound.h"
#include "framework/lists/ListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorel {

namespace {

// Null both without a controller and before its achievements are made; UpdateList then shows no
// rows and Collect does nothing.
SkyfleetAchievements* Kept()
{
    AchievementsController* controller = AchievementsController::instance;
    return controller != nullptr ? controller->Achievements() : nullptr;
}

bool Collectable(const Achievement& achievement)
{
    return achievement.isUnlocked && !achievement.reward.received;
}

// 0 ready to collect, 1 still to reach, 2 collected.
int Group(const Achievement& achievement)
{
    // A received reward gives 2 whatever isUnlocked says, since Collectable has already ruled it
    // out of group 0.
    return Collectable(achievement) ? 0 : achievement.reward.received ? 2 : 1;
}

} // namespace

void AchievementsTab::DeclareFields(engine::FieldList& fields)
{
    fields.Field("itemTemplate", &AchievementsTab::itemTemplate)
        .Field("list", &AchievementsTab::list)
        .Field("rowSize", &AchievementsTab::rowSize)
        .Runtime("items", &AchievementsTab::items)
        .Operation("UpdateList", &AchievementsTab::UpdateList);
}

void AchievementsTab::OnEnable()
{
    UpdateList();
}

void AchievementsTab::FixedUpdate()
{
    UpdateList();
}

std::vector<Achievement> AchievementsTab::InListOrder(const std::vector<Achievement>& achievements)
{
    std::vector<Achievement> ordered = achievements;
    // The sort must be stable, because Group is the only key: groups 2, 1, 0, 1 come out as 0, 1,
    // 1, 2 with the two 1s still in definition order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Achievement& a, const Achievement& b) { return Group(a) < Group(b); });
    return ordered;
}

int AchievementsTab::CountCollectable(const std::vector<Achievement>& achievements)
{
    return static_cast<int>(std::count_if(achievements.begin(), achievements.end(), Collectable));
}

void AchievementsTab::UpdateList()
{
    if (itemTemplate == nullptr || list == nullptr) {
        return;
    }
    SkyfleetAchievements* kept = Kept();
    const std::vector<Achievement> toShow = kept != nullptr ? InListOrder(kept->achievements) : std::vector<Achievement>{};
    while (items.size() < toShow.size()) {
        engine::GameObject& row = GetWorld().Instantiate(itemTemplate->Object(), &list->Object());
        row.SetName("AchievementRow" + std::to_string(items.size()));
        // Pushed even when the copy has no AchievementItem, so that the loop ends; that is why
        // later code checks the entries for null.
        items.push_back(row.GetComponent<AchievementItem>());
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == nullptr) {
            continue;
        }
        const bool used = i < toShow.size();
        if (used) {
            items[i]->Show(toShow[i]);
        }
        if (items[i]->Object().ActiveSelf() != used) {
            items[i]->Object().SetActive(used);
        }
    }
    // Laid out again only when rows came or went: a refresh runs every fixed step.
    if (toShow.size() != shown) {
        shown = toShow.size();
        ListView(*this).SetType(ListView::Type::Verticle).SetRoot(*list).SetItemSize(rowSize).Build();
    }
}

void AchievementsTab::Collect(const std::string& id)
{
    SkyfleetAchievements* kept = Kept();
    if (kept == nullptr) {
        return;
    }
    const Achievement* achievement = kept->GetAchievement(id);
    // An unknown id, an unreached goal or a reward already received stops here, before the sound
    // and the payment.
    if (achievement == nullptr || !Collectable(*achievement)) {
        return;
    }
    // Read before ReceiveReward, so the number shown is the reward as it stood before collecting.
    const int amount = achievement->reward.number;
    kept->ReceiveReward(id);
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    // The number has to start before UpdateList, while the row still carries this id; the refresh
    // may give the row to another achievement.
    for (const AchievementItem* row : ShownItems()) {
        if (row->Id() == id) {
            FloatingNumbers::RiseOver(row->rewardTxt, amount);
        }
    }
    UpdateList();
}

std::vector<const AchievementItem*> AchievementsTab::ShownItems() const
{
    std::vector<const AchievementItem*> found;
    // Rows past shown are hidden spares that still hold the id they last displayed, so they are
    // left out.
    for (std::size_t i = 0; i < items.size() && i < shown; ++i) {
        if (items[i] != nullptr) {
            found.push_back(items[i]);
        }
    }
    return found;
}

} // namespace Vantorel
