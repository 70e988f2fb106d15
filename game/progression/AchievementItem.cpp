/*
 * Draws one achievement row and passes its collect click up to the tab. Show copies the record
 * into the widgets and keeps its id; OnCollectClick later hands that id to the AchievementsTab
 * above it, so Show has to run before a click can name an achievement. Texts, the button's name
 * and the active states are written only when they differ, and a widget left null is skipped.
 */
#include "game/progression/AchievementItem.h"

#include "game/progression/AchievementsTab.h"

#include "framework/achievements/Achievement.h"
#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorel {

namespace {

// Texts are set only when they change: the tab refreshes every fixed step.
void SetText(engine::Text* text, const std::string& shown)
{
    if (text != nullptr && text->text != shown) {
        CExtension::SetText(*text, shown);
    }
}

} // namespace

void AchievementItem::DeclareFields(engine::FieldList& fields)
{
    fields.Field("description", &AchievementItem::description)
        .Field("progressTxt", &AchievementItem::progressTxt)
        .Field("progressBar", &AchievementItem::progressBar)
        .Field("rewardTxt", &AchievementItem::rewardTxt)
        .Field("rewardIcon", &AchievementItem::rewardIcon)
        .Sprite("coinSprite", &AchievementItem::coinSprite)
        .Sprite("rubySprite", &AchievementItem::rubySprite)
        .Field("collectBtn", &AchievementItem::collectBtn)
        .Field("collectedMark", &AchievementItem::collectedMark)
        .Operation("OnCollectClick", &AchievementItem::OnCollectClick);
}

void AchievementItem::Show(const Achievement& achievement)
{
    id = achievement.id;
    // A damaged record may hold a goal of 0 or less, or steps past it.
    const int goal = std::max(1, achievement.totalStep);
    // With a goal of 5, a stored step of 7 shows as 5 / 5 and -1 as 0 / 5. Since the goal is at
    // least 1, the bar's division below cannot hit zero.
    const int done = std::clamp(achievement.currentStep, 0, goal);
    SetText(description, achievement.description);
    SetText(progressTxt, std::to_string(done) + " / " + std::to_string(goal));
    SetText(rewardTxt, std::to_string(achievement.reward.number));
    if (progressBar != nullptr) {
        progressBar->fillAmount = static_cast<float>(done) / static_cast<float>(goal);
    }
    if (rewardIcon != nullptr) {
        // Any type other than "ruby" gets the coin sprite.
        rewardIcon->sprite = achievement.reward.type == "ruby" ? rubySprite : coinSprite;
    }
    if (collectBtn != nullptr) {
        engine::GameObject& button = collectBtn->Object();
        const std::string name = COLLECT_BUTTON + id;
        if (button.Name() != name) {
            button.SetName(name);
        }
        // The button shows only between unlocking and collecting; once the reward is received, the
        // mark takes its place.
        const bool collectable = achievement.isUnlocked && !achievement.reward.received;
        if (button.ActiveSelf() != collectable) {
            button.SetActive(collectable);
        }
    }
    if (collectedMark != nullptr && collectedMark->ActiveSelf() != achievement.reward.received) {
        collectedMark->SetActive(achievement.reward.received);
    }
}

void AchievementItem::OnCollectClick()
{
    // The search starts at the parent and stops at the nearest tab; with none above, the click
    // does nothing.
    for (engine::GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (auto* tab = o->GetComponent<AchievementsTab>()) {
            tab->Collect(id);
            return;
        }
    }
}

} // namespace Vantorel
