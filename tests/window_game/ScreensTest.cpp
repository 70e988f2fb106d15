#include "WindowPlay.h"

#include "game/progression/LevelUpBonus.h"

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace windowtest;

const std::filesystem::path SCREENS = std::filesystem::path(SKYFLEET_SOURCE_DIR) / "tests/window_game/screens";

// The screens as they were drawn when the scenes were built in code, shot
// again from their scripts: the same pixels but for antialiasing noise, and
// but for the elements whose look was mended on purpose.
class ScreensTest : public WindowGameTest {
protected:
    // Run the screen's script as `skyfleet --screenshot` does, draw `frames`
    // more frames and hand the world to `look` before the session quits.
    void PlayScript(const std::string& name, int startScene, int frames, const std::function<void(engine::World&)>& look)
    {
        std::ifstream in(SCREENS / (name + ".txt"));
        std::stringstream script;
        script << in.rdbuf();
        skyfleet::SessionOptions options;
        options.dataDir = dir / name;
        options.clockStart = engine::ParseLocalDateTime("2026-12-24 09:00:00");
        options.startScene = startScene;
        std::ostringstream printed;
        std::ostringstream errors;
        skyfleet::ScriptDriver player(options, printed, errors);
        player.OnWorldCreated([this](engine::World& world) { window->Attach(world); });
        EXPECT_EQ(player.Run(script.str(), false), skyfleet::ScriptDriver::Status::Ok) << errors.str();
        auto* session = player.Session();
        if (session == nullptr || !session->Running()) {
            ADD_FAILURE() << name << " did not run";
            return;
        }
        auto& world = session->World();
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(world);
            world.Frame(1.0 / 60);
            window->Render(world);
        }
        look(world);
        session->Quit();
    }
    Surface Snap(engine::World& world, const std::string& name)
    {
        return windowtest::Snap(*window, world, dir / (name + ".png"));
    }

    // Shoot the screen; `changed` receives where the named objects are drawn.
    Surface Shoot(const std::string& name, int startScene, int frames, const std::vector<std::string>& changedNames,
                  std::vector<PixelRect>& changed)
    {
        Surface shot;
        PlayScript(name, startScene, frames, [&](engine::World& world) {
            for (const auto& element : changedNames) {
                if (const auto area = DrawnArea(*window, world, element)) {
                    changed.push_back(*area);
                } else {
                    ADD_FAILURE() << element << " is drawn neither on a canvas nor in the world";
                }
            }
            shot = Snap(world, name);
        });
        return shot;
    }
};

TEST_F(ScreensTest, TitleHomeAndPanels_LookAsTheyDidWhenBuiltInCode)
{
    struct Case {
        const char* name;
        int startScene;
        int frames;
        std::vector<std::string> changedOnPurpose;
    };
    // The HUD gained a pause button, shortened balances and a boost button
    // that wiggles; the ruby button came down inside the screen; the track
    // stands clear of the screen's sides, with the finish and the runway.
    const std::vector<std::string> hud = {"PauseButton", "EarningPerSecText", "CoinText", "BoostButton", "RubyButton",
                                          "Track", "GoalMarker"};
    const auto with = [](std::vector<std::string> names, std::initializer_list<std::string> more) {
        names.insert(names.end(), more);
        return names;
    };
    const Case cases[] = {
        // The clouds drift and the plane circles: where they are now differs.
        {"title", 0, 60, {"TitleCloud1", "TitleCloud2", "TitleCloud3", "TitlePlane"}},
        // The level badge fits three digits, the level bar fills from its left
        // end inside the bar, the runway pad holds ten slots; the panels' band
        // is deep enough for a white title.
        {"home", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad"})},
        // Dark texts, the reward pictures in one row.
        {"levelup", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "LevelBonusPanelPanel"})},
        // No hidden look behind the new plane.
        {"merge", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "MergePlanePanelPanel"})},
        {"ruby", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "RubyShopDialogPanel"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> changed;
        const Surface now = Shoot(c.name, c.startScene, c.frames, c.changedOnPurpose, changed);
        const Surface before = Rgba(IMG_Load((SCREENS / (std::string(c.name) + ".png")).string().c_str()));
        ASSERT_TRUE(now && before);
        ASSERT_EQ(now->w, before->w);
        ASSERT_EQ(now->h, before->h);
        int differing = 0;
        int compared = 0;
        for (int y = 0; y < now->h; ++y) {
            for (int x = 0; x < now->w; ++x) {
                if (std::any_of(changed.begin(), changed.end(), [x, y](const PixelRect& r) { return r.Contains(x, y); })) {
                    continue;
                }
                ++compared;
                differing += ChannelGap(PixelAt(now, x, y), PixelAt(before, x, y)) > 40 ? 1 : 0;
            }
        }
        EXPECT_LE(differing, compared / 500) << differing << " of " << compared << " pixels differ";
    }
}

} // namespace

namespace {

// Relative luminance of an sRGB colour, as the WCAG contrast ratio has it.
double Luminance(double r, double g, double b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The worst contrast between a text's colour and what is drawn behind its
// glyphs: the frame is shot with the text and without it, the pixels that
// differ are its glyphs, and the shot without it is what lies behind them.
// `glyphs` counts them.
double WorstContrastBehind(const engine::Text& text, const Surface& with, const Surface& without, int& glyphs)
{
    const double ink = Luminance(text.color.r, text.color.g, text.color.b);
    double worst = 21.0;
    glyphs = 0;
    for (int y = 0; y < with->h; ++y) {
        for (int x = 0; x < with->w; ++x) {
            const Uint8* b = PixelAt(without, x, y);
            // Faint antialiased fringes tell little about the ink.
            if (ChannelGap(PixelAt(with, x, y), b) < 48) {
                continue;
            }
            ++glyphs;
            worst = std::min(worst, Contrast(ink, Luminance(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0)));
        }
    }
    return worst;
}

TEST_F(ScreensTest, LevelUpPanel_EveryTextReadsOnWhatIsBehindIt)
{
    constexpr double LEAST = 4.5;
    int measured = 0;
    PlayScript("levelup", 1, 30, [&](engine::World& world) {
        auto* panel = world.Find("LevelBonusPanel", true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->ActiveInHierarchy());
        auto* bonus = panel->GetComponent<Vantorel::LevelUpBonus>();
        ASSERT_NE(bonus, nullptr);
        // Places and runway; coins; places, runway and rubies.
        for (const int level : {2, 3, 7}) {
            bonus->ShowLevelUpBonus(level);
            world.Frame(1.0 / 60);
            for (auto* text : panel->GetComponentsInChildren<engine::Text>(false)) {
                if (text->text.empty()) {
                    continue;
                }
                SCOPED_TRACE("level " + std::to_string(level) + ", " + text->Object().Name());
                // Button labels are white on the button's green, on every
                // panel alike; that pair is the game's look, not this panel's.
                if (text->Object().Name() == "ClaimButtonLabel") {
                    EXPECT_EQ(text->color, engine::Color::White());
                    continue;
                }
                const Surface with = Snap(world, "with");
                text->SetEnabled(false);
                const Surface without = Snap(world, "without");
                text->SetEnabled(true);
                ASSERT_TRUE(with && without);
                int glyphs = 0;
                EXPECT_GE(WorstContrastBehind(*text, with, without, glyphs), LEAST);
                EXPECT_GT(glyphs, 20) << "the text is drawn";
                ++measured;
            }
        }
    });
    EXPECT_EQ(measured, 15) << "title, \"Level\" and level thrice, the captions of places and slots twice, "
                               "the coin and the ruby amount";
}

} // namespace
