#pragma once

#include "framework/lists/ScaleItem.h"

#include "engine/core/Component.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
class Text;
struct PointerEvent;
}

namespace Vantorel {

// Turns the scroll view on the same object into a paged view: the content
// rests only on evenly spaced pages, a drag ends by gliding to a page
// chosen by the slow- or fast-swipe rule, indicators and a title follow the
// page, and the page's item can be scaled up.
class SnapScrollRect final : public engine::Behaviour<SnapScrollRect> {
public:
    int screens = 0;
    // Normalised scroll position of each page.
    std::vector<float> points;
    int speed = 10;
    float stepSize = 0.0f;
    engine::ScrollRect* scroll = nullptr;
    // A glide to `target` is in progress.
    bool lerp = false;
    float target = 0.0f;
    int index = 0;
    std::vector<engine::GameObject*> indicators;
    engine::Text* tabName = nullptr;
    std::string tabNamePrefix;
    ScaleItem scaleItem;
    // The page chosen, whenever one is.
    engine::Callbacks<int> onPageChanged;
    double beginDragTimer = 0.0;
    // +1 towards the last page, -1 towards the first, set by a fast swipe.
    int direction = 1;

    // Seconds a drag may last and still be a fast swipe.
    static constexpr float FAST_SWIPE_SECONDS = 0.15f;
    // How long a fast swipe's content glides before the page is chosen.
    static constexpr float FAST_SWIPE_SETTLE = 0.1f;

    // Build n evenly spaced page positions from 0 to 1 (a negative n is 0).
    void InitPoints(int n);
    // Glide to a page, clamped to the pages there are (none: nothing happens).
    void MoveToPage(int pageIndex);
    // As MoveToPage, but the content jumps there at once.
    void SetPage(int pageIndex);
    // Glide to the neighbouring page with the button sound.
    void NextPage();
    void PreviousPage();
    // Show only the current page's indicator and its title.
    void UpdateIndicator();
    // Scale the content's children: the page's item up, the others back.
    void ScaleEffect(int pageIndex, bool immediate);
    // The page nearest to position f (the lower one on a tie); 0 without pages.
    [[nodiscard]] int FindNearest_SlowSwipe(float f, const std::vector<float>& array) const;
    // The page a fast swipe in `direction` from `index` ends on; with fewer
    // than two pages the only one (or 0).
    [[nodiscard]] int FindNearest_FastSwipe(float f, const std::vector<float>& array) const;

    void OnBeginDrag(const engine::PointerEvent& event);
    void OnDrag(const engine::PointerEvent& event);
    void OnEndDrag(const engine::PointerEvent& event);

    // Finds the scroll view, listens to its drags, builds the authored pages.
    void Awake() override;
    // The glide, while one runs.
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    // The page count both `screens` and `points` agree on.
    [[nodiscard]] int Pages() const;
    // The scroll position on the axis the view scrolls on; false on neither.
    [[nodiscard]] bool ReadPosition(float& position) const;
    void WritePosition(float position);
    // Choose the page and mark it; `jump` moves the content there at once.
    void ChoosePage(int pageIndex, bool jump);

    engine::Subscription began;
    engine::Subscription moved;
    engine::Subscription ended;
};

} // namespace Vantorel
