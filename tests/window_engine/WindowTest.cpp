/*
 * Runs the real SDL window and mixer against a small UI world and checks both directions of the
 * traffic. Output is tested by saving a screenshot, loading it again and probing single pixels.
 * Input is tested by pushing SDL events into the queue: PumpEvents hands them to the world, and in
 * most cases a following Frame lets buttons, fields and behaviours react. The mixer tests build on
 * the same fixture and add a silent clip and an audio system to listen to.
 */
#include "engine_ui/UiTestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

struct Rgb {
    int r;
    int g;
    int b;
};

// A 450 × 800 window over a camera of half-height 4: 100 pixels per world
// unit, one canvas pixel per screen pixel, screen = (225 + x, 400 - y).
class WindowBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Headless and deterministic unless the caller chose otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        ASSERT_TRUE(engine::sdl::Window::HasDisplay());
        // The variables above must be set before this call, because SDL reads them when its
        // subsystems start.
        window = engine::sdl::Window::Open();
        ASSERT_NE(window, nullptr);
        window->Attach(ui.world);
        ui.camera->orthographicSize = 4.0f;
        ui.camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        dir.Write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                R"(<rect width="100" height="100" fill="#ff0000"/></svg>)");
        dir.Write("white.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40">)"
                               R"(<rect width="200" height="40" fill="#ffffff"/></svg>)");
        ui.world.Get<engine::SpriteCatalog>().SetSpriteDirectory(dir.Path());
    }

    // The id names both the object and its sprite, so a matching SVG must exist in the temporary
    // folder. The returned component belongs to the object and lives as long as it does.
    engine::SpriteRenderer& Sprite(const std::string& id, engine::Vec3 position)
    {
        auto& object = ui.world.CreateObject(id);
        object.SetLocalPosition(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = id;
        return renderer;
    }
    // The position is the centre of the block, measured from the parent's centre with y upwards.
    // Tests reach the object through the returned image to add a Button or an InputField.
    engine::Image& Block(engine::GameObject& parent, Vec2 position, Vec2 size, Color color)
    {
        auto& image = ui.MakeRect(parent, "Block", position, size).Object().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    // tick.wav: 0.2 s of silence, 8 kHz mono 16-bit.
    void WriteTick()
    {
        std::string wav = "RIFF";
        // RIFF numbers are stored lowest byte first: 3200, or 0x0C80, becomes 80 0C 00 00.
        auto put32 = [&wav](Uint32 v) {
            for (int i = 0; i < 4; ++i) {
                wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        };
        // The size of all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
        // the data chunk's header and 3200 of samples.
        put32(36 + 3200);
        wav += "WAVEfmt ";
        put32(16);
        // Two 16-bit fields are written as one number; the low half comes first in the file.
        put32(0x00010001); // PCM, mono
        put32(8000);
        // Bytes per second: 8000 samples of 2 bytes. The 3200 bytes of data therefore last 3200 /
        // 16000 = 0.2 s.
        put32(16000);
        put32(0x00100002); // block 2, 16 bits
        wav += "data";
        put32(3200);
        wav.append(3200, '\0');
        dir.Write("tick.wav", wav);
    }
    // Draws a screenshot and reads it back.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Shot()
    {
        const std::string path = dir.Path() + "/shot.png";
        EXPECT_TRUE(window->Screenshot(ui.world, path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // The result is null when the picture could not be loaded or converted, so each caller
        // checks it before probing. SDL_FreeSurface accepts null.
        SDL_Surface* converted = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return {converted, SDL_FreeSurface};
    }
    // Expects an RGBA32 surface, as Shot returns, and a point inside it; neither is checked here.
    static Rgb At(SDL_Surface& s, int x, int y)
    {
        const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    static void ExpectColour(SDL_Surface& s, Vec2 screen, Rgb expected, const char* what)
    {
        const Rgb got = At(s, static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Three steps of tolerance take up rounding, such as a half-transparent white that comes
        // out as 127 or 128.
        EXPECT_NEAR(got.r, expected.r, 3) << what;
        EXPECT_NEAR(got.g, expected.g, 3) << what;
        EXPECT_NEAR(got.b, expected.b, 3) << what;
    }
    // Only queues the event, in window coordinates. Nothing reaches the world before the next
    // PumpEvents.
    void Push(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // A motion event carries the buttons held during it, here the left one, so it reads as
            // a drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    uitest::UiWorld ui;
    uitest::TempDir dir{"window"};
    // Declared last, so it is destroyed first, before the world it was attached to and the folder
    // its sprites come from.
    std::unique_ptr<engine::sdl::Window> window;
};

// Counts the frames in which Escape went down.
class EscapeWatch final : public engine::Behaviour<EscapeWatch> {
public:
    int presses = 0;
    void Update() override { presses += GetWorld().GetInput().GetKeyDown(engine::Key::Escape) ? 1 : 0; }
};

// The canvas has its origin in the middle and y upwards, the screen at the top left and y
// downwards: canvas (100, -200) is screen (325, 600).
Vec2 Screen(Vec2 canvas)
{
    return {225.0f + canvas.x, 400.0f - canvas.y};
}

TEST_F(WindowBackend, TheScreenIsTheDrawableAndFollowsResizes)
{
    EXPECT_EQ(ui.world.GetPlatform().ScreenWidth(), 450);
    EXPECT_EQ(ui.world.GetPlatform().ScreenHeight(), 800);
    window->SetSize(600, 900);
    // The platform's size is read after the resize event has been pumped.
    window->PumpEvents(ui.world);
    EXPECT_EQ(window->PixelSize(), (Vec2{600, 900}));
    EXPECT_EQ(ui.world.GetPlatform().ScreenWidth(), 600);
    EXPECT_EQ(ui.world.GetPlatform().ScreenHeight(), 900);
}

TEST_F(WindowBackend, ScreenshotsShowSpritesThroughTheCamera)
{
    Sprite("square", {-1.0f, 2.0f, 0.0f});
    auto& tinted = Sprite("white", {1.0f, -2.0f, 0.0f});
    tinted.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The bar is 200 x 40 in its SVG. Turned by 90 degrees it covers the point 80 pixels above its
    // centre and no longer the one 80 pixels beside it, which together show that the rotation is
    // applied.
    auto& turned = Sprite("white", {0.0f, 0.0f, 0.0f});
    turned.Object().SetLocalRotation(90.0f);
    auto& faded = Sprite("white", {-1.0f, -3.0f, 0.0f});
    faded.color.a = 0.5f;
    auto& covered = Sprite("square", {1.0f, 2.0f, 0.0f});
    covered.sortingOrder = -1;
    Sprite("white", {1.0f, 2.0f, 0.0f}).color = {1.0f, 1.0f, 0.0f, 1.0f};

    auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    ExpectColour(*shot, {10, 10}, {0, 0, 255}, "background");
    ExpectColour(*shot, {125, 200}, {255, 0, 0}, "the square");
    ExpectColour(*shot, {325, 600}, {0, 255, 0}, "the tinted bar");
    ExpectColour(*shot, {225, 400 - 80}, {255, 255, 255}, "the turned bar reaches up");
    ExpectColour(*shot, {225 + 80, 400}, {0, 0, 255}, "but not sideways");
    // White at half alpha over the blue background: red and green rise from 0 to about 128, and
    // blue stays at 255.
    ExpectColour(*shot, {125, 700}, {128, 128, 255}, "half faded");
    ExpectColour(*shot, {325, 200}, {255, 255, 0}, "a higher order draws over");
}

TEST_F(WindowBackend, ScreenshotsShowCanvasesOverTheWorld)
{
    Sprite("square", {0.0f, 0.0f, 0.0f});
    auto& canvas = ui.MakeCanvas("Canvas", 0, {450, 800});
    Block(canvas.Object(), {0, 0}, {40, 40}, {1, 1, 0, 1});
    // The bar spans x from -50 to 50 and is filled from the left up to 0, so the probes at -40 and
    // 40 fall on either side of the end of the filling.
    Block(canvas.Object(), {0, -300}, {100, 40}, {1, 1, 1, 1}).fillAmount = 0.5f;
    Block(canvas.Object(), {100, 250}, {80, 80}, {1, 1, 1, 1}).sprite = "square";
    auto& label = ui.MakeRect(canvas.Object(), "Label", {0, 150}, {400, 80}).Object().AddComponent<engine::Text>();
    label.text = "Skyfleet";
    label.fontSize = 48;

    auto& view = ui.MakeRect(canvas.Object(), "View", {-120, -150}, {100, 100});
    view.Object().AddComponent<engine::ScrollView>();
    // The view covers canvas y from -200 to -100, its child from -150 to 50. The probe at -140
    // lies in both; the one at -20 lies in the child only and must show the background.
    Block(view.Object(), {0, 100}, {60, 200}, {0, 1, 0, 1});

    auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    ExpectColour(*shot, Screen({0, 0}), {255, 255, 0}, "a plain image over the sprite");
    ExpectColour(*shot, Screen({30, 30}), {255, 0, 0}, "the sprite around it");
    ExpectColour(*shot, Screen({-40, -300}), {255, 255, 255}, "the filled half");
    ExpectColour(*shot, Screen({40, -300}), {0, 0, 255}, "the empty half");
    ExpectColour(*shot, Screen({100, 250}), {255, 0, 0}, "an image of a sprite");
    ExpectColour(*shot, Screen({-120, -140}), {0, 255, 0}, "inside the scroll view");
    ExpectColour(*shot, Screen({-120, -20}), {0, 0, 255}, "clipped outside it");

    int lit = 0;
    for (int y = 360 - 150 - 40; y < 400 - 150 + 40; ++y) {
        for (int x = 25; x < 425; ++x) {
            lit += At(*shot, x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500) << "the label is drawn";
}

TEST_F(WindowBackend, MouseClicksReachButtonsAndKeysAndCloseReachTheWorld)
{
    auto& canvas = ui.MakeCanvas("Canvas", 0, {450, 800});
    auto& button = Block(canvas.Object(), {100, -200}, {120, 60}, {1, 1, 1, 1}).Object().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });

    // The button covers screen x 265 to 385 and y 570 to 630. The pointer drifts by 5 pixels
    // between press and release but stays inside, which still counts as a click.
    Push(SDL_MOUSEBUTTONDOWN, 325, 600);
    Push(SDL_MOUSEMOTION, 330, 605);
    Push(SDL_MOUSEBUTTONUP, 330, 605);
    window->PumpEvents(ui.world);
    ui.world.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);

    Push(SDL_MOUSEBUTTONDOWN, 20, 20);
    Push(SDL_MOUSEBUTTONUP, 20, 20);
    window->PumpEvents(ui.world);
    ui.world.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1) << "a click beside the button";

    auto& keys = ui.world.CreateObject("Keys").AddComponent<EscapeWatch>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // SDL reports Android's back button under this key code.
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&key);
    window->PumpEvents(ui.world);
    ui.world.Frame(1.0 / 60.0);
    EXPECT_EQ(keys.presses, 1) << "back is Escape";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents(ui.world);
    EXPECT_TRUE(ui.world.GetPlatform().QuitRequested());
}

// A finger at a screen point of the 450 x 800 window (fingers come in 0..1).
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window: screen (325, 600) becomes about
    // (0.722, 0.75).
    e.tfinger.x = x / 450.0f;
    e.tfinger.y = y / 800.0f;
    SDL_PushEvent(&e);
}

TEST_F(WindowBackend, TheFirstFingerIsTheFingerAndOthersAndTheirMouseCopiesAreIgnored)
{
    auto& canvas = ui.MakeCanvas("Canvas", 0, {450, 800});
    auto& button = Block(canvas.Object(), {100, -200}, {120, 60}, {1, 1, 1, 1}).Object().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    struct Touch {
        Uint32 type;
        SDL_FingerID finger;
        Vec2 at;
    };
    const Vec2 onButton{325, 600};
    const Vec2 beside{20, 20};
    const struct {
        const char* what;
        std::vector<Touch> touches;
        int clicks;
    } cases[] = {
        {"a tap of one finger", {{SDL_FINGERDOWN, 7, onButton}, {SDL_FINGERUP, 7, onButton}}, 1},
        {"a finger that slides on the button",
         {{SDL_FINGERDOWN, 7, onButton}, {SDL_FINGERMOTION, 7, {330, 605}}, {SDL_FINGERUP, 7, {330, 605}}}, 1},
        {"a second finger taps the button while the first is down beside it",
         {{SDL_FINGERDOWN, 1, beside}, {SDL_FINGERDOWN, 2, onButton}, {SDL_FINGERUP, 2, onButton},
          {SDL_FINGERUP, 1, beside}},
         0},
        {"the first finger lifts on the button after a second came and went",
         {{SDL_FINGERDOWN, 1, onButton}, {SDL_FINGERDOWN, 2, beside}, {SDL_FINGERUP, 2, beside},
          {SDL_FINGERUP, 1, onButton}},
         1},
    };
    for (const auto& c : cases) {
        clicks = 0;
        // All touches of a case are queued first and handled by a single PumpEvents and Frame, so
        // a press and its release within one frame must still make a click.
        for (const Touch& t : c.touches) {
            PushFinger(t.type, t.finger, t.at.x, t.at.y);
        }
        window->PumpEvents(ui.world);
        ui.world.Frame(1.0 / 60.0);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // The system's mouse made of a finger is not a second press.
    clicks = 0;
    // SDL can add mouse events made from touches and marks them with SDL_TOUCH_MOUSEID. If they
    // were taken as real ones, a single tap could press twice.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(onButton.x);
        e.button.y = static_cast<int>(onButton.y);
        SDL_PushEvent(&e);
    }
    window->PumpEvents(ui.world);
    ui.world.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowBackend, F5CallsTheReloadHandlerOncePerPress_AndIsNoKeyOfTheGame)
{
    auto& keys = ui.world.CreateObject("Keys").AddComponent<EscapeWatch>();
    auto press = [this](Uint8 repeat) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F5;
        key.key.repeat = repeat;
        SDL_PushEvent(&key);
        window->PumpEvents(ui.world);
        ui.world.Frame(1.0 / 60.0);
    };
    press(0); // no handler yet: nothing happens
    int reloads = 0;
    window->OnReloadKey([&reloads](engine::World&) { ++reloads; });
    press(0);
    press(1); // held down
    // Of the three presses only the second counts: the first came before there was a handler, and
    // the third is marked as a repeat.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(keys.presses, 0);
}

TEST_F(WindowBackend, TypedTextAndBackspaceReachTheFieldThatHasTheKeyboard)
{
    auto& canvas = ui.MakeCanvas("Canvas", 0, {450, 800});
    auto& box = Block(canvas.Object(), {0, 0}, {200, 60}, {1, 1, 1, 1});
    auto& field = box.Object().AddComponent<engine::InputField>();
    field.contentType = engine::InputField::ContentType::IntegerNumber;
    auto type = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array; SDL_strlcpy cuts longer text to fit and still
        // ends it with a null.
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
    };

    window->PumpEvents(ui.world);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no keyboard";
    Push(SDL_MOUSEBUTTONDOWN, 225, 400);
    Push(SDL_MOUSEBUTTONUP, 225, 400);
    window->PumpEvents(ui.world);
    ui.world.Frame(1.0 / 60.0);
    ASSERT_EQ(ui.world.Get<engine::UiSystem>().Focused(), &field);
    // The click gave the field the focus during Frame, after the events had been pumped. It takes
    // another PumpEvents for the window to notice and start text input.
    window->PumpEvents(ui.world);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the keyboard comes up for the field";

    type("4");
    type("x2");
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&back);
    type("7");
    window->PumpEvents(ui.world);
    // The integer field drops the x, so the text goes from 4 to 42, back to 4 with the backspace,
    // and then to 47.
    EXPECT_EQ(field.GetText(), "47");

    box.Object().SetActive(false);
    window->PumpEvents(ui.world);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "a hidden field lets go of the keyboard";
}

// Quits from inside the frame loop after a number of frames.
class QuitAfter final : public engine::Behaviour<QuitAfter> {
public:
    int frames = 0;
    int seen = 0;
    void Update() override
    {
        // Set frames to at least 1 before running: seen is raised before the comparison, so 0 is
        // not matched and Quit is not asked for.
        if (++seen == frames) {
            GetWorld().GetPlatform().Quit();
        }
    }
};

TEST_F(WindowBackend, RunDrivesFramesUntilTheGameQuits)
{
    // A high frame rate keeps the wait short: five frames at 240 per second take about 21 ms.
    ui.world.GetPlatform().SetTargetFrameRate(240);
    auto& quitter = ui.world.CreateObject("Quitter").AddComponent<QuitAfter>();
    quitter.frames = 5;
    window->Run(ui.world);
    // Run must stop after the frame that asked to quit, without a sixth Update.
    EXPECT_EQ(quitter.seen, 5);
    EXPECT_TRUE(ui.world.GetPlatform().OpenedUrls().empty());
    ui.world.GetPlatform().OpenURL("https://example.invalid/skyfleet");
    EXPECT_EQ(ui.world.GetPlatform().OpenedUrls().size(), 1u) << "recorded, and not opened without a display";
}

// A mixer of its own listening to the world, with tick.wav to play.
class MixerBackend : public WindowBackend {
protected:
    void SetUp() override
    {
        // The base comes first: it chooses the dummy audio driver before the mixer opens, and it
        // creates the window and world used below.
        WindowBackend::SetUp();
        WriteTick();
        mixer = std::make_unique<engine::sdl::MixerAudio>();
        ASSERT_TRUE(mixer->Open());
        auto& system = ui.world.Get<engine::AudioSystem>();
        system.SetSoundDirectory(dir.Path());
        mixer->Listen(system);
    }

    engine::AudioSource& TickSource(const std::string& name)
    {
        auto& source = ui.world.CreateObject(name).AddComponent<engine::AudioSource>();
        source.clip = "tick";
        return source;
    }

    // As a member of the derived class it is destroyed before the base's world, whose audio system
    // it listens to.
    std::unique_ptr<engine::sdl::MixerAudio> mixer;
};

TEST_F(MixerBackend, SoundsPlayThroughTheMixerEvenWithTheDummyDriver)
{
    auto& source = TickSource("Music");
    source.loop = true;
    source.Play();
    source.PlayOneShot("tick", 0.5f);
    source.PlayOneShot("missing");
    // Only the looping clip is counted: the one-shot of tick does not add to the number, and the
    // missing clip cannot play.
    EXPECT_EQ(mixer->PlayingCount(), 1u);
    source.mute = true;
    mixer->Update();
    EXPECT_EQ(mixer->PlayingCount(), 1u) << "muted is still playing";
    source.Stop();
    EXPECT_EQ(mixer->PlayingCount(), 0u);
    source.Play();
    ui.world.Destroy(source.Object());
    // Destroy takes effect by the end of this frame; a step of 0.0 runs it without moving the
    // game's time.
    ui.world.Frame(0.0);
    EXPECT_EQ(mixer->PlayingCount(), 0u) << "a destroyed source stops its clip";
}

TEST_F(MixerBackend, ASourceDestroyedAfterItsClipEndedInTheGameIsForgotten)
{
    // The game counts a clip as ended by its length while the mixer may still
    // play its last buffer; the mixer must not keep the source past its life.
    auto& source = TickSource("Effect");
    source.Play();
    // One step of 0.3 s passes the clip's 0.2 s in game time while hardly any real time goes by,
    // so the mixer may still be busy with it.
    ui.world.Frame(0.3);
    ASSERT_FALSE(source.IsPlaying());
    ui.world.Destroy(source.Object());
    ui.world.Frame(0.0);
    EXPECT_EQ(mixer->PlayingCount(), 0u);
    // Runs once more with the source gone, when a pointer kept to it would be dangling.
    mixer->Update();
}

} // namespace
