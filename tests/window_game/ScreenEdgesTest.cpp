// The edges of the screen at every window size: a window wider than the
// design area shows bars beside it, and nothing of the game (a coin burst at
// the finish, a plane on the right straight, a rising "+N") draws into them.
#include "WindowPlay.h"

#include <string>
#include <utility>

namespace {

using namespace windowtest;

constexpr Uint8 BAR[3] = {0x16, 0x23, 0x3d};
constexpr double DESIGN_ASPECT = 1280.0 / 720.0; // the narrowest the design area may be, height over width

class ScreenEdgesTest : public WindowGameTest {};

TEST_F(ScreenEdgesTest, AtEveryWindowSize_TheSideBarsShowNothingOfTheGame)
{
    StartGame(1, 0.0);
    Play(0.3);
    Run("click BuyButton\nclick BuyButton\ndrag place:0 runway\ndrag place:1 runway\n");
    const std::pair<int, int> sizes[] = {{360, 640}, {450, 800}, {800, 1280}, {1280, 800}, {640, 360}, {1080, 1920}};
    double lapAt = 14.1; // the first lap's burst stands at the finish, on the right edge
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        window->SetSize(width, height);
        Play(lapAt);
        lapAt = 0.2;
        const Surface shot = Shot("edges-" + std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(shot);
        const int design = static_cast<int>(shot->h / DESIGN_ASPECT + 0.5);
        const int strip = (shot->w - design) / 2 - 1; // a pixel of slack at the design area's edge
        int other = 0;
        int checked = 0;
        for (const PixelRect& side : {PixelRect{0, 0, strip, shot->h}, PixelRect{shot->w - strip, 0, shot->w, shot->h}}) {
            ForEachPixel(shot, side, [&](int x, int y) {
                ++checked;
                other += ChannelGap(PixelAt(shot, x, y), BAR) > 8 ? 1 : 0;
            });
        }
        EXPECT_EQ(other, 0) << "of " << checked << " pixels beside the design area";
    }
}

} // namespace
