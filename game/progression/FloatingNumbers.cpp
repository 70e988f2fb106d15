/*
 * Shows "+amount" texts that rise and fade, using a pool of copies made once on waking.
 * ShowAtWorld and ShowOver each turn a place into a screen point; Launch converts it to a local
 * position and starts the next item of the pool, and Update moves and fades that item until it
 * hides it. An item's active flag is the sole record of whether it is rising. RiseOver goes
 * through the registered instance and does nothing when there is none.
 */
#include "game/progression/FloatingNumbers.h"

#include "framework/widgets/TrimNumberText.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

namespace Vantorel {

FloatingNumbers* FloatingNumbers::instance = nullptr;

void FloatingNumbers::DeclareFields(engine::FieldList& fields)
{
    fields.Field("itemTemplate", &FloatingNumbers::itemTemplate)
        .Field("poolSize", &FloatingNumbers::poolSize)
        .Field("riseDistance", &FloatingNumbers::riseDistance)
        .Field("seconds", &FloatingNumbers::seconds);
}

void FloatingNumbers::Awake()
{
    // Set before the early return, so a component without a template still registers; the last one
    // to wake takes the place.
    instance = this;
    if (itemTemplate == nullptr || !items.empty()) {
        return;
    }
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject& copy = GetWorld().Instantiate(itemTemplate->Object(), &Object());
        copy.SetName(itemTemplate->Object().Name() + std::to_string(i));
        copy.SetActive(false);
        // A copy without a Text stays out of the pool, so items can hold fewer than poolSize
        // entries.
        if (auto* text = copy.GetComponent<engine::Text>()) {
            text->text.reserve(16); // "+" and the longest shortened number
            items.push_back(Item{text, {}, 0.0f});
        }
    }
}

void FloatingNumbers::OnDestroy()
{
    // If another component has registered since, its registration must survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void FloatingNumbers::ShowAtWorld(engine::Vec3 world, long long amount)
{
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        Launch(camera->WorldToScreen(world), amount);
    }
}

void FloatingNumbers::ShowOver(const engine::RectTransform& element, long long amount)
{
    engine::Vec2 screen;
    if (GetWorld().Get<engine::UiSystem>().ScreenCenterOf(element, screen)) {
        Launch(screen, amount);
    }
}

void FloatingNumbers::RiseOver(const engine::Component* over, long long amount)
{
    const auto* element = over != nullptr ? over->GetComponent<engine::RectTransform>() : nullptr;
    if (instance != nullptr && element != nullptr) {
        instance->ShowOver(*element, amount);
    }
}

void FloatingNumbers::Launch(engine::Vec2 screenPoint, long long amount)
{
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    // Tested before an item is taken, so a call that shows nothing does not use up a turn; it also
    // keeps the modulo below from dividing by zero.
    if (items.empty() || amount <= 0 || rect == nullptr || !rect->ScreenPointToLocal(screenPoint, local)) {
        return;
    }
    // Items are taken in turn, even one still rising: with a pool of 3, a fourth launch restarts
    // the first item.
    Item& item = items[next];
    next = (next + 1) % items.size();
    // Wholly on the screen, even from a lap finished at its edge.
    const auto* own = item.text->GetComponent<engine::RectTransform>();
    const float half = own != nullptr ? own->Size().x * 0.5f : 0.0f;
    // In a rect 1080 wide, an item 200 wide has 440 of room, so x = 500 becomes 440. An item wider
    // than the rect gets 0, which keeps the clamp's bounds in order.
    const float room = std::max(0.0f, rect->Size().x * 0.5f - half);
    local.x = std::clamp(local.x, -room, room);
    item.from = local;
    item.age = 0.0f;
    item.text->text = "+";
    item.text->text += TrimNumberText::Trim(std::to_string(amount));
    // The last rise left the text faded out, so it has to be made opaque again.
    item.text->color.a = 1.0f;
    item.text->Object().SetLocalPosition({local.x, local.y, 0.0f});
    item.text->Object().SetActive(true);
}

void FloatingNumbers::Update()
{
    const float step = GetWorld().GetTime().deltaTime;
    // The floor keeps a zero or negative duration from breaking the division below.
    const float length = std::max(seconds, 0.01f);
    for (Item& item : items) {
        engine::GameObject& object = item.text->Object();
        if (!object.ActiveSelf()) {
            continue;
        }
        item.age += step;
        // With seconds at 1 and an age of 0.5, share is 0.5: half the distance risen and an alpha
        // of 0.75. The cap stops a long frame from overshooting the top.
        const float share = std::min(item.age / length, 1.0f);
        object.SetLocalPosition({item.from.x, item.from.y + riseDistance * share, 0.0f});
        item.text->color.a = 1.0f - share * share; // clear at first, gone at the top
        if (share >= 1.0f) {
            object.SetActive(false);
        }
    }
}

int FloatingNumbers::Rising() const
{
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [](const Item& item) { return item.text->Object().ActiveSelf(); }));
}

// Lists the whole pool, hidden items included; Rising counts just the active ones.
std::vector<const engine::Text*> FloatingNumbers::Items() const
{
    std::vector<const engine::Text*> texts;
    for (const Item& item : items) {
        texts.push_back(item.text);
    }
    return texts;
}

} // namespace Vantorel
