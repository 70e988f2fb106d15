#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}

namespace Vantorel {

class PlaneGalleryPage;
class SnapScrollRect;

// The career's paged gallery of every plane kind, reached or not, opening on
// the best plane reached. It sits on the paged view's object, after the
// SnapScrollRect: pages are copies of `pageTemplate` laid out side by side in
// the view's content, one indicator dot per page below.
class PlaneGallery final : public engine::Behaviour<PlaneGallery> {
public:
    SnapScrollRect* snapScroll = nullptr;
    PlaneGalleryPage* pageTemplate = nullptr;
    // A dim dot whose first child is the lit one (the page's indicator).
    engine::GameObject* indicatorTemplate = nullptr;
    engine::GameObject* indicatorRoot = nullptr; // the row the dots stand in
    float indicatorSpacing = 32.0f;
    std::vector<std::string> planeSprites;  // by plane index
    std::vector<std::string> hiddenSprites; // by plane index
    engine::Text* titleTxt = nullptr;           // the page's plane kind by name ("?" until reached)
    engine::GameObject* previousArrow = nullptr; // shown unless on the first page
    engine::GameObject* nextArrow = nullptr;     // shown unless on the last page

    // A page for every plane kind of the home scene, filled in as things
    // stand, and the view on the best plane reached.
    void Refresh();
    // The page shown.
    [[nodiscard]] int CurrentPage() const;
    // The pages, in plane-index order.
    [[nodiscard]] const std::vector<PlaneGalleryPage*>& Pages() const { return pages; }

    // Title and arrows for the page now in view.
    void ShowPage(int index);

    // Follows the paged view's page.
    void Awake() override;
    // Each time the tab shows, the gallery is brought up to date.
    void OnEnable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void Grow(int count);
    void Layout();

    std::vector<PlaneGalleryPage*> pages;
    std::vector<engine::GameObject*> dots;
    std::vector<std::string> titles; // by page
};

} // namespace Vantorel
