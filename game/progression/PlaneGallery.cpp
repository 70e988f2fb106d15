/*
 * Builds one page per plane kind of the home scene and keeps titles, arrows and indicator dots in
 * step with the paged view. Each enable runs Refresh, which adds missing pages, fills them all
 * from the level reached, lays them out and only then sets up the view and its page. Later page
 * changes arrive through the callback added in Awake and touch only the title and arrows. Pages,
 * dots and titles are matched by index.
 */
#include "game/progression/PlaneGallery.h"

#include "game/field/HomeController.h"
#include "game/field/Plane.h"
#include "game/field/PlaneKinds.h"
#include "game/progression/PlaneGalleryPage.h"
#include "game/state/Utils.h"

#include "framework/lists/ListView.h"
#include "framework/lists/SnapScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>

namespace Vantorel {

namespace {

const std::string& SpriteAt(const std::vector<std::string>& sprites, std::size_t index)
{
    // A static empty string, so the returned reference stays valid when the list is shorter than
    // the plane kinds.
    static const std::string none;
    return index < sprites.size() ? sprites[index] : none;
}

} // namespace

void PlaneGallery::DeclareFields(engine::FieldList& fields)
{
    fields.Field("snapScroll", &PlaneGallery::snapScroll)
        .Field("pageTemplate", &PlaneGallery::pageTemplate)
        .Field("indicatorTemplate", &PlaneGallery::indicatorTemplate)
        .Field("indicatorRoot", &PlaneGallery::indicatorRoot)
        .Field("indicatorSpacing", &PlaneGallery::indicatorSpacing)
        .Sprite("planeSprites", &PlaneGallery::planeSprites)
        .Sprite("hiddenSprites", &PlaneGallery::hiddenSprites)
        .Field("titleTxt", &PlaneGallery::titleTxt)
        .Field("previousArrow", &PlaneGallery::previousArrow)
        .Field("nextArrow", &PlaneGallery::nextArrow)
        .Runtime("pages", &PlaneGallery::pages)
        .Runtime("dots", &PlaneGallery::dots);
}

void PlaneGallery::Awake()
{
    // Subscribed here and not in Refresh, which runs at every enable and would stack up one more
    // handler each time.
    if (snapScroll != nullptr) {
        snapScroll->onPageChanged.Add([this](int index) { ShowPage(index); });
    }
}

void PlaneGallery::OnEnable()
{
    Refresh();
}

void PlaneGallery::ShowPage(int index)
{
    const int count = static_cast<int>(pages.size());
    // An index without a title leaves the old title standing; the arrows are still updated.
    if (titleTxt != nullptr && index >= 0 && index < static_cast<int>(titles.size())) {
        titleTxt->text = titles[static_cast<std::size_t>(index)];
    }
    if (previousArrow != nullptr) {
        previousArrow->SetActive(index > 0);
    }
    if (nextArrow != nullptr) {
        // With three pages, index 0 hides the previous arrow and index 2 the next one. With no
        // pages count - 1 is -1, so index 0 hides both.
        nextArrow->SetActive(index < count - 1);
    }
}

int PlaneGallery::CurrentPage() const
{
    return snapScroll != nullptr ? snapScroll->index : 0;
}

void PlaneGallery::Refresh()
{
    const HomeController* home = HomeController::instance;
    if (home == nullptr || snapScroll == nullptr || pageTemplate == nullptr) {
        return;
    }
    const auto& kinds = home->planeTemplates;
    Grow(static_cast<int>(kinds.size()));
    const int reached = Utils::GetUnlockedPlaneLevel();
    const auto& data = PlaneKindsFile().Get().planes;
    // Every title starts as unknown, so a missing kind, an unreached one or one without a data row
    // needs no case of its own below.
    titles.assign(pages.size(), PlaneGalleryPage::UNKNOWN);
    for (std::size_t i = 0; i < kinds.size() && i < pages.size(); ++i) {
        if (kinds[i] == nullptr) {
            continue;
        }
        // The level reached decides both the sprite list and the title; a plane exactly at that
        // level counts as known.
        const bool known = kinds[i]->level <= reached;
        pages[i]->Show(*kinds[i], known, SpriteAt(known ? planeSprites : hiddenSprites, i));
        if (known && i < data.size()) {
            titles[i] = data[i].name;
        }
    }
    Layout();
    const int count = static_cast<int>(pages.size());
    snapScroll->indicators.assign(dots.size(), nullptr);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const auto& lit = dots[i]->Children();
        // The view is given the lit child, so the dim dot around it is left alone; a dot without
        // children serves as its own indicator.
        snapScroll->indicators[i] = lit.empty() ? dots[i] : lit.front();
    }
    // Comes after Layout, once the pages have their places, and before a page is chosen. With 30
    // pages, a reached level of 4 opens index 3, 0 opens index 0 and 45 opens index 29.
    snapScroll->InitPoints(count);
    // A damaged level beyond the kinds opens on the last one.
    snapScroll->SetPage(std::clamp(reached, 1, std::max(1, count)) - 1);
    // Called directly so that the title and arrows are right even if SetPage reports no change of
    // page.
    ShowPage(snapScroll->index);
}

void PlaneGallery::Grow(int count)
{
    const engine::ScrollRect* view = snapScroll->scroll;
    engine::RectTransform* content = view != nullptr ? view->content : nullptr;
    if (content == nullptr) {
        return;
    }
    auto& world = GetWorld();
    // Adds only what is missing, so repeated refreshes reuse the pages; none are ever removed.
    while (static_cast<int>(pages.size()) < count) {
        engine::GameObject& page = world.Instantiate(pageTemplate->Object(), &content->Object());
        page.SetActive(true);
        pages.push_back(page.GetComponent<PlaneGalleryPage>());
        // Dots are optional: without a template or a row the pages still grow and dots stays
        // empty.
        if (indicatorTemplate != nullptr && indicatorRoot != nullptr) {
            engine::GameObject& dot = world.Instantiate(*indicatorTemplate, indicatorRoot);
            dot.SetActive(true);
            dots.push_back(&dot);
        }
    }
}

void PlaneGallery::Layout()
{
    const engine::ScrollRect* view = snapScroll->scroll;
    if (view == nullptr || view->content == nullptr) {
        return;
    }
    // One page fills the view.
    const engine::RectTransform* frame =
        view->viewport != nullptr ? view->viewport : view->GetComponent<engine::RectTransform>();
    // Without a viewport the view's own rectangle sets the width; with neither it is 0.
    const float pageWidth = frame != nullptr ? frame->Size().x : 0.0f;
    ListView(*this).SetType(ListView::Type::Horizontal).SetRoot(*view->content).SetItemSize(pageWidth).Build();
    // Centres the row on its parent: three dots 32 apart have their middle at 1 and stand at -32,
    // 0 and 32.
    const float middle = (static_cast<float>(dots.size()) - 1.0f) * 0.5f;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        dots[i]->SetLocalPosition({(static_cast<float>(i) - middle) * indicatorSpacing, 0.0f, 0.0f});
    }
}

} // namespace Vantorel
