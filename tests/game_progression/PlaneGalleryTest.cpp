/*
 * Builds the career's planes tab by hand and checks its pages, title, indicator dots and arrows.
 * The constructor wires templates, scroll view and gallery under an inactive tab; a test then
 * stores the unlocked levels and calls Open, which registers the flight path, activates the tab
 * and runs a frame. Paging goes through the snap scroller, and time has to advance before the
 * title, dots and arrows are read. Page indices start at 0 while plane levels start at 1.
 */
#include "PanelWorld.h"

#include "game/field/Plane.h"
#include "game/progression/PlaneGallery.h"
#include "game/progression/PlaneGalleryPage.h"
#include "game/state/Utils.h"

#include "framework/lists/SnapScrollRect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Vantorel::PlaneGallery;
using Vantorel::PlaneGalleryPage;
using Vantorel::Utils;

// Sets the number of plane templates. The sprite lists in the constructor and the expected rows in
// the tests have four entries written out by hand and must grow with it.
constexpr int KINDS = 4;
constexpr float PAGE_WIDTH = 500.0f;

// The career's planes tab: four plane kinds (earnings 10, 20, 30, 40; speed
// 1.5 each), a paged view 500 wide with a title, the gallery on it, a page
// template and an indicator dot (dim, with the lit dot as its child).
class PlaneGalleryTest : public paneltest::PanelWorld {
protected:
    PlaneGalleryTest()
    {
        for (int level = 1; level <= KINDS; ++level) {
            auto& object = world().CreateObject("plane_template_" + std::to_string(level));
            object.SetActive(false);
            auto& plane = object.AddComponent<Vantorel::Plane>();
            // Levels run from 1 to 4, so the kind of level n sits at index n - 1 of the templates
            // and of both sprite lists.
            plane.level = level;
            plane.earnings = level * 10;
            plane.speed = 1.5f;
            home->planeTemplates.push_back(&plane);
        }
        auto& canvasObject = world().CreateObject("Canvas");
        canvasObject.AddComponent<engine::RectTransform>().sizeDelta = {720.0f, 1280.0f};
        canvasObject.AddComponent<engine::Canvas>();
        tab = &world().CreateObject("CareerPlanes", &canvasObject);
        tab->AddComponent<engine::RectTransform>();
        // Stays inactive until Open, which leaves each test room to store its levels before the
        // gallery is first shown.
        tab->SetActive(false);
        title = &TextOn(*tab, "CareerPlaneTitle");

        auto& view = world().CreateObject("CareerGallery", tab);
        view.AddComponent<engine::RectTransform>().sizeDelta = {PAGE_WIDTH, 400.0f};
        auto& scroll = view.AddComponent<engine::ScrollView>();
        scroll.vertical = false;
        auto& content = world().CreateObject("Content", &view);
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        // Anchored and pivoted on its left edge, so the content grows to the right and page
        // positions are measured from its left end.
        contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.0f, 0.5f};
        scroll.content = &contentRect;
        snap = &view.AddComponent<Vantorel::SnapScrollRect>();
        // Turns on the scaling of the page in front, which the opening test compares with scaleTo
        // and scaleNormal.
        snap->scaleItem.enabled = true;
        snap->speed = 30; // as authored: a page change settles within two seconds
        gallery = &view.AddComponent<PlaneGallery>();
        gallery->snapScroll = snap;
        gallery->titleTxt = title;
        previous = &world().CreateObject("Previous", tab);
        next = &world().CreateObject("Next", tab);
        gallery->previousArrow = previous;
        gallery->nextArrow = next;
        gallery->planeSprites = {"plane_01", "plane_02", "plane_03", "plane_04"};
        gallery->hiddenSprites = {"plane_hidden_01", "plane_hidden_02", "plane_hidden_03", "plane_hidden_04"};

        auto& pageObject = world().CreateObject("GalleryPage", tab);
        // A template only: it stays inactive under the tab.
        pageObject.SetActive(false);
        auto& pageRect = pageObject.AddComponent<engine::RectTransform>();
        pageRect.anchorMin = pageRect.anchorMax = {0.0f, 0.5f};
        pageRect.sizeDelta = {PAGE_WIDTH, 400.0f};
        auto& page = pageObject.AddComponent<PlaneGalleryPage>();
        auto& picture = world().CreateObject("Picture", &pageObject);
        picture.AddComponent<engine::RectTransform>();
        page.picture = &picture.AddComponent<engine::Image>();
        page.levelTxt = &TextOn(pageObject, "Level");
        page.earningTxt = &TextOn(pageObject, "Earning");
        page.speedTxt = &TextOn(pageObject, "Speed");
        gallery->pageTemplate = &page;

        auto& dots = world().CreateObject("Dots", tab);
        dots.AddComponent<engine::RectTransform>();
        gallery->indicatorRoot = &dots;
        auto& dot = world().CreateObject("Dot", tab);
        dot.SetActive(false);
        dot.AddComponent<engine::RectTransform>();
        world().CreateObject("Lit", &dot).AddComponent<engine::RectTransform>();
        gallery->indicatorTemplate = &dot;
        // Comes last, as it wakes the home controller, whose plane templates have to be in place
        // by then.
        Start();
    }

    void Open()
    {
        // The track a lap flies: 28 long.
        world().Get<engine::Tweens>().RegisterPath("Road", {{{0, 0, 0}, {7, 0, 0}, {7, 7, 0}, {0, 7, 0}, {0, 0, 0}}});
        // Registered before the tab becomes active, because the pages work out laps per minute
        // from the length of this path. Its four sides of 7 add up to 28. A second Open registers
        // the same name again.
        tab->SetActive(true);
        Frame();
    }
    void Close() { tab->SetActive(false); }
    // Uses at(), so a missing page throws instead of reading past the end.
    [[nodiscard]] const PlaneGalleryPage& Page(int i) const { return *gallery->Pages().at(static_cast<std::size_t>(i)); }
    [[nodiscard]] std::vector<bool> LitDots() const
    {
        std::vector<bool> lit;
        // One flag per indicator, in page order; just the object's own switch is read, not that of
        // its parents.
        for (const auto* indicator : snap->indicators) {
            lit.push_back(indicator->ActiveSelf());
        }
        return lit;
    }

    engine::GameObject* tab = nullptr;
    engine::Text* title = nullptr;
    engine::GameObject* previous = nullptr;
    engine::GameObject* next = nullptr;
    Vantorel::SnapScrollRect* snap = nullptr;
    PlaneGallery* gallery = nullptr;
};

TEST_F(PlaneGalleryTest, EveryKindHasAPage_TheReachedOnesWithTheirNumbers_TheOthersHidden)
{
    Utils::SetUnlockedPlaneLevel(2);
    Utils::SetUnlockedAirlineLevel(2);
    Open();
    ASSERT_EQ(gallery->Pages().size(), static_cast<std::size_t>(KINDS));
    struct Case {
        const char* sprite;
        const char* level;
        const char* earning;
        const char* speed;
    };
    // Airline level 2 multiplies a lap's pay by 1.1: 10 becomes 11 and 20 becomes 22. At 1.5 units
    // a second the 28 units take about 18.7 seconds, so 60 x 1.5 / 28 = 3.21 laps a minute, shown
    // as 3.2. Kinds 3 and 4 lie above the unlocked level 2 and keep their numbers hidden.
    const Case cases[] = {
        {"plane_01", "Level 1", "11", "3.2 laps/min"}, // 1.5 a second on a lap of 28
        {"plane_02", "Level 2", "22", "3.2 laps/min"},
        {"plane_hidden_03", "Level 3", "?", "?"},
        {"plane_hidden_04", "Level 4", "?", "?"},
    };
    for (int i = 0; i < KINDS; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(Page(i).picture->sprite, c.sprite);
        EXPECT_EQ(Page(i).levelTxt->text, c.level);
        EXPECT_EQ(Page(i).earningTxt->text, c.earning) << "what a lap pays at airline level 2 (x 1.1)";
        EXPECT_EQ(Page(i).speedTxt->text, c.speed);
    }
}

TEST_F(PlaneGalleryTest, ItOpensOnTheBestPlaneReached_WithItsTitleDotAndScale)
{
    Utils::SetUnlockedPlaneLevel(3);
    Open();
    EXPECT_EQ(gallery->CurrentPage(), 2);
    EXPECT_EQ(title->text, "Finch") << "the kind's name in the data files";
    EXPECT_EQ(LitDots(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FLOAT_EQ(Page(2).Object().LocalScale().x, snap->scaleItem.scaleTo);
    EXPECT_FLOAT_EQ(Page(0).Object().LocalScale().x, snap->scaleItem.scaleNormal);
    // Four pages leave three steps between the first and the last, so page i rests at i / 3 and
    // page 2 at two thirds.
    EXPECT_NEAR(snap->scroll->NormalizedPosition().x, 2.0f / 3.0f, 1e-4f);
}

TEST_F(PlaneGalleryTest, PagesStandSideBySide_OneViewWideEach)
{
    Open();
    for (int i = 0; i < KINDS; ++i) {
        SCOPED_TRACE(i);
        // The centre of page i: 250 for the first and 1750 for the last, in a content 2000 wide.
        EXPECT_FLOAT_EQ(Page(i).Object().LocalPosition().x, PAGE_WIDTH * (static_cast<float>(i) + 0.5f));
    }
    EXPECT_FLOAT_EQ(snap->scroll->content->Size().x, PAGE_WIDTH * KINDS);
}

TEST_F(PlaneGalleryTest, PagingMovesTheTitleAndTheDot_AndTheArrowsShowOnlyWhereThereIsAPage)
{
    Open();
    EXPECT_EQ(title->text, "Sparrow");
    EXPECT_FALSE(previous->ActiveSelf()) << "the first page";
    EXPECT_TRUE(next->ActiveSelf());
    snap->NextPage();
    // The title, dot and arrows are read after the move has had its two seconds to settle.
    Advance(2.0);
    EXPECT_EQ(gallery->CurrentPage(), 1);
    EXPECT_EQ(title->text, "?") << "a kind not reached keeps its name hidden";
    EXPECT_TRUE(previous->ActiveSelf());
    EXPECT_TRUE(next->ActiveSelf());
    snap->MoveToPage(KINDS - 1);
    Advance(2.0);
    EXPECT_FALSE(next->ActiveSelf()) << "the last page";
    EXPECT_TRUE(previous->ActiveSelf());
    // Goes back two pages from the last one, so moving left is covered as well as moving right.
    snap->MoveToPage(1);
    Advance(3.0);
    EXPECT_EQ(LitDots(), (std::vector<bool>{false, true, false, false}));
    // A wider tolerance than for the opening position, as the view has scrolled here over several
    // frames.
    EXPECT_NEAR(snap->scroll->NormalizedPosition().x, 1.0f / 3.0f, 1e-3f);
}

TEST_F(PlaneGalleryTest, ReopenedAfterANewPlane_ShowsItWithoutAddingPages)
{
    // This first opening builds the pages; the second one has to refresh those and not build
    // another set.
    Open();
    Close();
    Utils::SetUnlockedPlaneLevel(4);
    Open();
    EXPECT_EQ(gallery->Pages().size(), static_cast<std::size_t>(KINDS));
    // Pages and dots made from the templates belong under the scroll content and the dots row, so
    // the tab keeps the seven children the constructor gave it.
    EXPECT_EQ(tab->Children().size(), 7u) << "title, view, two arrows, page template, dots row and dot template";
    EXPECT_EQ(Page(3).picture->sprite, "plane_04");
    EXPECT_EQ(gallery->CurrentPage(), 3);
}

TEST_F(PlaneGalleryTest, AStoredLevelBeyondTheKinds_OpensOnTheLastPage)
{
    // Level 99 would point at page 98; the gallery stops at the last kind, page 3.
    Utils::SetUnlockedPlaneLevel(99);
    Open();
    EXPECT_EQ(gallery->CurrentPage(), KINDS - 1);
    EXPECT_EQ(Page(KINDS - 1).picture->sprite, "plane_04");
}

} // namespace
