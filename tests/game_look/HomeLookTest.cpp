// What the home screen draws, read from the frame's draw list (screen
// pixels, y down), as a player would see it: the level bar, the level badge,
// the runway column, the level-up panel's pictures and the new-plane panel.
#include "game_planes/HomeField.h"

#include "game/field/MergePlane.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/PlayerLevel.h"
#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Rect = engine::DrawList::ScreenRect;

// What of an element shows: its rectangle, cut to its clip.
Rect Shown(const engine::DrawList::UiElement& e)
{
    if (!e.clipped) {
        return e.rect;
    }
    // Intersects the two rectangles: a fill from 0 to 300 under a clip from 0 to 200 gets right =
    // 200 and a shown width of 200. Rectangles that do not meet would give a negative size, which
    // is raised to zero.
    const float left = std::max(e.rect.x, e.clip.x);
    const float top = std::max(e.rect.y, e.clip.y);
    const float right = std::min(e.rect.x + e.rect.width, e.clip.x + e.clip.width);
    const float bottom = std::min(e.rect.y + e.rect.height, e.clip.y + e.clip.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool Inside(const Rect& inner, const Rect& outer)
{
    // Edges that should coincide come out of float arithmetic, so a hundredth of a pixel of slack
    // keeps a flush edge inside.
    constexpr float EPS = 0.01f;
    return inner.x >= outer.x - EPS && inner.y >= outer.y - EPS && inner.x + inner.width <= outer.x + outer.width + EPS
           && inner.y + inner.height <= outer.y + outer.height + EPS;
}

bool Overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so pictures that share just an edge do not overlap: with widths
    // of 10 at x = 0 and x = 10, the second one reads 10 < 10 and fails.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HomeLookTest : public ::testing::Test, protected HomeField {
protected:
    // The drawn image of the named object, if it is drawn this frame.
    std::optional<engine::DrawList::UiElement> Drawn(const std::string& name)
    {
        // The list is built anew from the world on each call, so it follows the latest state. The
        // match is returned as a copy because the list ends with the call, and among objects of
        // the same name the first in the list wins.
        const engine::DrawList list(world());
        for (const auto& e : list.Elements()) {
            if (e.image != nullptr && e.image->Object().Name() == name) {
                return e;
            }
        }
        return std::nullopt;
    }
    std::optional<Rect> ShownRect(const std::string& name)
    {
        // An empty result means not drawn; an element that is drawn but wholly clipped away comes
        // back as a rectangle with no area.
        const auto e = Drawn(name);
        return e ? std::optional<Rect>(Shown(*e)) : std::nullopt;
    }
};

TEST_F(HomeLookTest, LevelBarFill_GrowsFromTheLeftEnd_AndASurplusShowsFull)
{
    struct Case {
        float share; // experience over threshold, as the bar's width rule writes it
        float shown; // share of the bar the player sees filled
    };
    // A share of 24 / 20 = 1.2 makes the fill 1.2 bars wide, and the clip has to hide the last
    // 0.2.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {24.0f / 20.0f, 1.0f}, {3.0f, 1.0f}};
    StartHome();
    auto* fill = Home().playerLevel->levelProgress->GetComponent<engine::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        // The width is set by hand, so this test covers the drawing alone; the next one goes
        // through UpdateProgress.
        fill->SetSize({Vantorel::CExtension::FullBarWidth(fill->Object()) * c.share, fill->Size().y});
        Frame();
        const auto bar = ShownRect("LevelBar");
        ASSERT_TRUE(bar);
        const auto shown = ShownRect("LevelProgress");
        // An empty fill may be left out of the list or drawn without width, and either passes. The
        // checks after this branch need a drawn fill.
        if (c.shown == 0.0f) {
            EXPECT_TRUE(!shown || shown->width < 0.01f);
            continue;
        }
        ASSERT_TRUE(shown);
        EXPECT_NEAR(shown->x, bar->x, 0.01f) << "the fill starts at the bar's left end";
        EXPECT_NEAR(shown->width, bar->width * c.shown, 0.01f);
        EXPECT_TRUE(Inside(*shown, *bar)) << "the fill never spills past the bar";
    }
}

TEST_F(HomeLookTest, LevelBar_ASurplusFromAMerge_ShowsFull)
{
    StartHome();
    // The first level uses up 10 of the 35, and the 25 left against a threshold of 20 would make
    // the fill 1.25 bars wide.
    Home().playerLevel->UpdateProgress(35); // level 2 and 25 of 20: one level per call
    Home().CloseBonus();
    Frame();
    ASSERT_EQ(Vantorel::Utils::GetXPPoint(), 25);
    const auto bar = ShownRect("LevelBar");
    const auto shown = ShownRect("LevelProgress");
    ASSERT_TRUE(bar && shown);
    EXPECT_NEAR(shown->x, bar->x, 0.01f);
    EXPECT_NEAR(shown->width, bar->width, 0.01f);
}

// The badge's blue centre is 64/90 of the badge picture (tools/art/ui.py);
// a level's digits, with their line's height, must fit inside that circle.
TEST_F(HomeLookTest, LevelBadge_FitsUpToThreeDigits)
{
    constexpr float CENTRE_SHARE = 64.0f / 90.0f;
    StartHome();
    auto* text = Home().playerLevel->levelTxt;
    for (const char* level : {"1", "21", "100", "888"}) {
        SCOPED_TRACE(level);
        // Written straight into the text, which leaves the player's level alone; the frame after
        // it brings the new digits into the draw list before they are measured.
        text->text = level;
        Frame();
        const auto badge = ShownRect("LevelBadge");
        ASSERT_TRUE(badge);
        const float centre = std::min(badge->width, badge->height) * CENTRE_SHARE;
        // The draw list holds canvas pixels scaled to the screen; measure in the same.
        const engine::DrawList list(world());
        const auto drawn = std::find_if(list.Elements().begin(), list.Elements().end(),
                                        [text](const auto& e) { return e.text == text; });
        ASSERT_NE(drawn, list.Elements().end());
        const float width = text->PreferredWidth() * drawn->pixelScale;
        const float height = text->PreferredHeight() * drawn->pixelScale;
        // A box fits inside a circle when its diagonal is no longer than the diameter: text 30
        // wide and 40 high needs a centre 50 across.
        EXPECT_LE(std::hypot(width, height), centre) << width << " x " << height << " in a circle of " << centre;
        const float textCentre = drawn->rect.x + drawn->rect.width / 2;
        EXPECT_NEAR(textCentre, badge->x + badge->width / 2, 0.5f) << "the text stands on the badge's centre";
    }
}

TEST_F(HomeLookTest, TenRunwaySlots_StandInsideTheRunwayPad)
{
    // Stored before StartHome, which builds the slots from this count; 10 is also the most the
    // runway builds.
    Vantorel::Utils::SetNumOfSlot(10);
    StartHome();
    ASSERT_EQ(Runway().listSlot.size(), 10u);
    const engine::DrawList list(world());
    std::optional<Rect> pad;
    std::vector<Rect> slots;
    for (const auto& s : list.Sprites()) {
        // Sprites are listed by centre and size, so half the size is taken off to get the top left
        // corner that Inside and Overlap work with.
        const Rect r{s.center.x - s.size.x / 2, s.center.y - s.size.y / 2, s.size.x, s.size.y};
        if (s.renderer->Object().Name() == "RunwayPad") {
            pad = r;
        } else if (s.renderer->GetComponent<Vantorel::RunSlot>() != nullptr) {
            slots.push_back(r);
        }
    }
    ASSERT_TRUE(pad);
    ASSERT_EQ(slots.size(), 10u);
    // Inside the pad's rim, which is a tenth of its width.
    const float rim = pad->width / 10;
    // A pad 100 wide has a rim of 10, which leaves 80 across for the slots; the same rim is taken
    // off the top and bottom.
    const Rect inner{pad->x + rim, pad->y + rim, pad->width - 2 * rim, pad->height - 2 * rim};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_TRUE(Inside(slots[i], inner)) << "slot " << i;
        if (i > 0) {
            // Each slot is compared with the one before it in the list. The guard on i keeps i - 1
            // from wrapping round at the first slot.
            EXPECT_FALSE(Overlap(slots[i], slots[i - 1])) << "slots " << i - 1 << " and " << i;
        }
    }
}

TEST_F(HomeLookTest, LevelUpPanel_PutsTheCoinOrRubyBetweenTheParkAndRunwayPictures)
{
    struct Case {
        int level;
        const char* amountPicture; // "" when none shows
        bool park;
    };
    const Case cases[] = {
        {2, "", true}, {3, "CoinItem", false}, {5, "RubyItem", false}, {7, "RubyItem", true}, {22, "CoinItem", false},
    };
    StartHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Home().ShowLevelBonus(c.level);
        Advance(1.0); // the panel's show animation has ended
        const auto panel = ShownRect("LevelBonusPanelPanel");
        ASSERT_TRUE(panel);
        const float middle = panel->x + panel->width / 2;
        const auto airline = ShownRect("AirlineItem");
        const auto park = ShownRect("ParkItem");
        EXPECT_EQ(airline.has_value(), c.park);
        EXPECT_EQ(park.has_value(), c.park);
        std::optional<Rect> amount;
        // An empty name leaves the amount unset, and that in turn skips the row check further
        // down.
        if (*c.amountPicture != '\0') {
            amount = ShownRect(c.amountPicture);
            ASSERT_TRUE(amount);
            EXPECT_NEAR(amount->x + amount->width / 2, middle, 0.5f) << "in the middle";
        }
        if (c.park) {
            EXPECT_LT(airline->x + airline->width, middle) << "the runway picture on the left";
            EXPECT_GT(park->x, middle) << "the park picture on the right";
            EXPECT_FALSE(Overlap(*airline, *park));
        }
        // Of these cases level 7 alone shows all three pictures; their equal top edges and
        // separate rectangles make the row.
        if (c.park && amount) {
            EXPECT_NEAR(amount->y, park->y, 0.5f) << "one row";
            EXPECT_FALSE(Overlap(*amount, *park));
            EXPECT_FALSE(Overlap(*amount, *airline));
        }
        Home().CloseBonus();
        Frame();
    }
}

TEST_F(HomeLookTest, NewPlanePanel_RevealsThePlane_AndThenHidesItsHiddenLook)
{
    StartHome();
    // The picture's number is the argument plus two: 0 reveals plane_02 here, and 1 reveals
    // plane_03 in the second showing.
    Home().ShowMergeNewPlane(0);
    Frame();
    EXPECT_TRUE(Drawn("MergeHidden")) << "first the hidden look";
    EXPECT_FALSE(Drawn("MergeCenter"));
    Advance(2.0);
    EXPECT_FALSE(Drawn("MergeHidden")) << "no hidden look behind the new plane";
    const auto plane = Drawn("MergeCenter");
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->image->sprite, "plane_02");
    EXPECT_FLOAT_EQ(plane->color.a, 1.0f);

    // The panel is closed and opened again in the same scene, so a hidden look left off, or a
    // plane left visible, by the first reveal would show up here.
    Home().CloseMergePlane();
    Frame();
    Home().ShowMergeNewPlane(1); // shown again: the reveal starts over
    Frame();
    EXPECT_TRUE(Drawn("MergeHidden"));
    EXPECT_FALSE(Drawn("MergeCenter"));
    Advance(2.0);
    EXPECT_FALSE(Drawn("MergeHidden"));
    ASSERT_TRUE(Drawn("MergeCenter"));
    EXPECT_EQ(Drawn("MergeCenter")->image->sprite, "plane_03");
}

} // namespace
