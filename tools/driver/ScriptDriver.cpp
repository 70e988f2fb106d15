/*
 * Turns a text script into game input: the whole script is parsed into commands first, then each
 * is carried out in order against one game session that outlives the call and is created when
 * first needed. Taps, drags and scrolls become pointer events with frames run between them, so the
 * game meets them at the pace of a finger. Every command passes the same gates before it reaches
 * the game: whether it has quit, whether the app is suspended, whether a full-screen ad covers it.
 * The options are shared state too: `ads` and `restart` write to them, and the next session is
 * built from them. A malformed line stops the script before anything runs, a failing command stops
 * it at that point.
 */
#include "tools/driver/ScriptDriver.h"

#include "tools/driver/FingerScroll.h"
#include "tools/driver/StateDump.h"

#include "advertising/simulated/SimulatedAds.h"
#include "framework/toast/Toast.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/core/World.h"
#include "engine/format/NumberParse.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <string_view>
#include <thread>

namespace skyfleet {

namespace {

// Turns seconds into frames for `wait` and for the hold of a `scroll`, and sets the length of a
// frame's step: 1.5 seconds are 90 frames of 1/60 second.
constexpr int FPS = 60;
// A sleep longer than an hour is a typo, not a test.
constexpr double MAX_SLEEP_SECONDS = 3600.0;
// Pointer moves of a `drag`, one frame each. With a frame after the press and one after the
// release, a drag takes 10 frames.
constexpr int DRAG_STEPS = 8;
using Background = engine::World::Background;
// Screen pixels a `scroll` may move the finger at most.
constexpr float MAX_SWIPE = 100000.0f;

// The words between the blanks a stream's >> skips (the classic locale's),
// without a stream for every line: the simulator sends a script a minute.
std::vector<std::string> Words(std::string_view line)
{
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (std::size_t at = line.find_first_not_of(BLANKS); at != std::string_view::npos;) {
        // For a last word that ends the line `end` is npos: substr then takes what is left, and
        // the search from npos finds nothing, which ends the loop.
        const std::size_t end = line.find_first_of(BLANKS, at);
        words.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

// Checks the form of a target while parsing, when there may be no session yet. Whether the place
// exists in the running scene is found out by ResolveTarget when the command is executed.
bool IsTarget(const std::string& t)
{
    if (t == "runway" || t == "bin") {
        return true;
    }
    if (t.starts_with("place:")) {
        // Skips the six characters of `place:`. A negative number such as `place:-1` is refused
        // here, as a malformed script and not as a failed command.
        const auto n = engine::format::ParseInt(std::string_view(t).substr(6));
        return n && *n >= 0;
    }
    return ParsePoint(t).has_value();
}

} // namespace

// One parsed line. Parse has checked the argument count and the ranges, so Execute indexes `args`
// and `delta` without looking again.
struct ScriptDriver::Command {
    std::string verb;
    std::vector<std::string> args;
    // Shared by several verbs: the time of `wait`, `clock` and `sleep`, the hold of a `scroll`,
    // and the value of `ads`, which for `ads fill` is a rate from 0 to 1 and no time at all.
    double seconds = 0.0;
    std::string text;         // the rest of a `type` line
    std::vector<float> delta; // a `scroll`'s pixels
};

ScriptDriver::ScriptDriver(SessionOptions opts, std::ostream& out_, std::ostream& err_)
    : options(std::move(opts)), out(out_), err(err_)
{
    // Fixed once here, so the start time is settled before any session exists. A `restart` later
    // replaces it with the old session's reading.
    if (!options.clockStart) {
        options.clockStart = engine::SystemClock().NowLocalSeconds();
    }
}

ScriptDriver::~ScriptDriver() = default;

// Gives a command with an empty verb for a blank or comment line, and nullopt with `error` set for
// a line it refuses. It touches no session, so a script can be checked without starting the game.
std::optional<ScriptDriver::Command> ScriptDriver::Parse(const std::string& rawLine, std::string& error)
{
    // A `#` anywhere starts a comment, even inside the text of `type`: `type Name a#b` types `a`.
    // Without one, find gives npos and the whole line stays.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    auto words = Words(line);
    Command command;
    if (words.empty()) {
        command.verb = "";
        return command;
    }
    command.verb = words[0];
    command.args.assign(words.begin() + 1, words.end());
    const auto& v = command.verb;
    const auto count = command.args.size();
    auto expect = [&](std::size_t n, const char* usage) {
        if (count != n) {
            error = std::string("expected `") + usage + "`";
            return false;
        }
        return true;
    };
    if (v == "wait" || v == "clock" || v == "sleep") {
        if (!expect(1, (v + " SECONDS").c_str())) {
            return std::nullopt;
        }
        const auto s = engine::format::ParseDouble(command.args[0]);
        // `wait` takes 0 to 1e6 seconds, at most 60 million frames, which fits the int that Frames
        // counts with. `clock` may be negative to set the clock back, up to 1e12 either way.
        if (!s || !std::isfinite(*s) || (v == "wait" && (*s < 0 || *s > 1e6)) ||
            (v == "sleep" && (*s < 0 || *s > MAX_SLEEP_SECONDS)) || std::abs(*s) > 1e12) {
            error = "`" + command.args[0] + "` is not a usable number of seconds";
            return std::nullopt;
        }
        command.seconds = *s;
    } else if (v == "tap" || v == "drag") {
        if (!expect(v == "tap" ? 1 : 2, v == "tap" ? "tap TARGET" : "drag TARGET TARGET")) {
            return std::nullopt;
        }
        for (const auto& t : command.args) {
            if (!IsTarget(t)) {
                error = "`" + t + "` is not a target (place:N, runway, bin or X,Y)";
                return std::nullopt;
            }
        }
    } else if (v == "click") {
        if (!expect(1, "click NAME")) {
            return std::nullopt;
        }
    } else if (v == "scroll") {
        if (count != 3 && count != 4) {
            error = "expected `scroll NAME DX DY [SECONDS]`";
            return std::nullopt;
        }
        // Arguments 1 and 2 are DX and DY; argument 0 is the name of the scroll view.
        for (std::size_t i = 1; i < 3; ++i) {
            const auto d = engine::format::ParseFloat(command.args[i]);
            if (!d || !std::isfinite(*d) || std::abs(*d) > MAX_SWIPE) {
                error = "`" + command.args[i] + "` is not a usable number of pixels";
                return std::nullopt;
            }
            command.delta.push_back(*d);
        }
        if (count == 4) {
            const auto s = engine::format::ParseDouble(command.args[3]);
            if (!s || !std::isfinite(*s) || *s < 0 || *s > 1e6) {
                error = "`" + command.args[3] + "` is not a usable number of seconds";
                return std::nullopt;
            }
            command.seconds = *s;
        }
    } else if (v == "type") {
        if (count < 1) {
            error = "expected `type NAME TEXT`";
            return std::nullopt;
        }
        // The text is everything after the name, spaces included.
        const auto afterVerb = line.find(v) + v.size();
        // The search starts behind the verb because a name may also occur in it: in `type e  hi
        // you` the `e` of `type` would match first. Here afterVerb is 4, the name is found at 5,
        // and the text becomes `hi you`.
        const auto nameAt = line.find(command.args[0], afterVerb);
        auto rest = line.substr(nameAt + command.args[0].size());
        const auto start = rest.find_first_not_of(" \t");
        // A carriage return is trimmed from the end as well, so a script with Windows line ends
        // types the same text.
        const auto end = rest.find_last_not_of(" \t\r");
        command.text = start == std::string::npos ? "" : rest.substr(start, end - start + 1);
    } else if (v == "key") {
        // The count is tested first, so `args[0]` is read only when there is exactly one argument.
        if (!expect(1, "key escape") || command.args[0] != "escape") {
            error = "expected `key escape`";
            return std::nullopt;
        }
    } else if (v == "ads") {
        if (count != 2 || (command.args[0] != "fill" && command.args[0] != "latency")) {
            error = "expected `ads fill RATE` or `ads latency SECONDS`";
            return std::nullopt;
        }
        const auto value = engine::format::ParseDouble(command.args[1]);
        const bool fill = command.args[0] == "fill";
        // The upper limit depends on the setting: 1 for a fill rate, the ad settings' own maximum
        // for a load time.
        if (!value || !std::isfinite(*value) || *value < 0.0 ||
            *value > (fill ? 1.0 : Vantorel::AdsSettings::MAX_SECONDS)) {
            error = "`" + command.args[1] + "` is not a " + (fill ? "fill rate from 0 to 1" : "usable load time");
            return std::nullopt;
        }
        command.seconds = *value;
    } else if (v == "pause" || v == "resume" || v == "quit" || v == "restart" || v == "dump") {
        if (!expect(0, v.c_str())) {
            return std::nullopt;
        }
    } else {
        error = "unknown command `" + v + "`";
        return std::nullopt;
    }
    return command;
}

// Parses all lines or none: the first bad line is reported and the commands before it are dropped
// with it.
std::optional<ScriptDriver::Commands> ScriptDriver::ParseScript(const std::string& scriptText, std::ostream& err)
{
    Commands commands;
    int lineNumber = 0;
    // Lines as getline gives them: a last one without its newline counts.
    for (std::string_view rest = scriptText; !rest.empty();) {
        const std::size_t newline = rest.find('\n');
        const std::string line(rest.substr(0, newline));
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        ++lineNumber;
        std::string error;
        auto command = Parse(line, error);
        if (!command) {
            err << "script line " << lineNumber << ": " << error << '\n';
            return std::nullopt;
        }
        // Blank lines are left out but still counted, so messages name the line of the script:
        // after two empty lines, `tap bin` is the single command with number 3.
        if (!command->verb.empty()) {
            commands.emplace_back(lineNumber, std::move(*command));
        }
    }
    return commands;
}

ScriptDriver::Status ScriptDriver::Check(const std::string& scriptText, std::ostream& err)
{
    return ParseScript(scriptText, err) ? Status::Ok : Status::Malformed;
}

ScriptDriver::Status ScriptDriver::Run(const std::string& scriptText, bool quitAtEnd)
{
    // Parsed before the session is made, so a malformed script neither starts the game nor changes
    // a running one. An empty script is valid and just starts the game, which is how the window
    // tests begin.
    const auto commands = ParseScript(scriptText, err);
    if (!commands) {
        return Status::Malformed;
    }
    // Subscribed before the start, so toasts shown while the first scene starts are recorded too.
    // The list belongs to the driver and carries over from one Run to the next; when it is full
    // the oldest toast goes.
    auto toastToken = Vantorel::Toast::onShown.Subscribe([this](const std::string& text) {
        if (toasts.size() >= engine::Log::MAX_LINES) {
            toasts.pop_front();
        }
        toasts.push_back(text);
    });
    EnsureStarted();
    for (const auto& [number, command] : *commands) {
        if (const auto status = Execute(command, number); status != Status::Ok) {
            return status;
        }
    }
    if (quitAtEnd && session && session->Running()) {
        session->Quit(); // a script that ends without quit ends as if it had
    }
    return Status::Ok;
}

int ScriptDriver::ExitCode(Status status)
{
    switch (status) {
    case Status::Ok:
        return 0;
    case Status::Malformed:
        return 2;
    case Status::Failed:
        return 1;
    }
    return 1;
}

// Does nothing while a session exists, even one that has quit; a `restart` has to drop the old one
// first. The callback gets the world before Start, so a window can be attached before the first
// scene runs, and it is called again for the world of each restart.
void ScriptDriver::EnsureStarted()
{
    if (!session) {
        session = std::make_unique<GameSession>(options);
        if (worldCreated) {
            worldCreated(session->World());
        }
        session->Start();
        Frames(1); // the scene's start steps run on its first frame
    }
}

// Plays up to `count` steps and stops early when the game quits during one. Each step is either a
// frame of the game or, in the background, a step of the device clock.
void ScriptDriver::Frames(int count)
{
    constexpr double STEP = 1.0 / FPS;
    for (int i = 0; i < count && session->Running(); ++i) {
        auto& world = session->World();
        if (!world.InBackground()) {
            world.Frame(STEP);
            if (!world.InBackground()) {
                // A frame that ends in the foreground is complete. One that ends in the background
                // goes on below, so the clock and the ad get this step as well.
                continue;
            }
            // The frame's start let an ad cover the app: its time is the ad's.
        }
        // Under a full-screen ad the app runs no frames; the device's time
        // passes and the ad plays on.
        session->Clock()->Move(STEP);
        // A suspended app holds the ad still too, while the device clock keeps moving.
        if (!world.InBackground(Background::Suspended)) {
            session->Ads().Advance(STEP);
        }
    }
}

// Handles the app commands while a full-screen ad is up: a `click` on one of the ad's buttons or a
// `tap` on a point the ad covers. Everything else, a `click` on a game button included, ends in
// the failure below.
ScriptDriver::Status ScriptDriver::OnOverlay(const Command& c, const std::function<Status(const std::string&)>& fail)
{
    auto& world = session->World();
    auto& ads = session->Ads();
    const engine::Vec2 screen = ScreenSize(world);
    if (c.verb == "click") {
        for (const auto& button : ads.Buttons(screen)) {
            if (button.name == c.args[0]) {
                ads.Tap(screen, button.rect.Center());
                Frames(1);
                return Status::Ok;
            }
        }
    }
    if (c.verb == "tap") {
        const auto* camera = engine::Camera::Main(world);
        const auto target = ResolveTarget(c.args[0]);
        if (camera != nullptr && target && ads.Covers(screen, camera->WorldToScreen(*target))) {
            ads.Tap(screen, camera->WorldToScreen(*target));
            Frames(1);
            return Status::Ok;
        }
    }
    return fail("a full-screen ad covers the game; close it (`click CloseAdButton`) or wait for its end");
}

// The order of the checks matters. `restart`, `sleep`, `ads` and `dump` come first because they
// work in any state, after a quit as well; then come the checks for a quit, a suspended and a
// covered app, and last the verbs that need the game.
ScriptDriver::Status ScriptDriver::Execute(const Command& c, int lineNumber)
{
    auto fail = [&](const std::string& message) {
        err << "script line " << lineNumber << ": " << message << '\n';
        return Status::Failed;
    };
    if (c.verb == "restart") {
        if (session) {
            // The new session goes on from the old one's clock, so time does not jump back. The
            // old session must be gone before EnsureStarted, which creates one only when there is
            // none.
            options.clockStart = session->ClockReading();
            session.reset();
        }
        EnsureStarted();
        return Status::Ok;
    }
    if (c.verb == "sleep") {
        // Real time only: no frame runs and neither clock moves, whatever
        // state the app is in, so that a test can end the process meanwhile.
        out.flush();
        std::this_thread::sleep_for(std::chrono::duration<double>(c.seconds));
        return Status::Ok;
    }
    if (c.verb == "ads") {
        // Kept for the rest of the script, restarts included.
        if (c.args[0] == "fill") {
            options.adsFill = c.seconds;
            // After a quit only the option changes, and the session made by the next `restart`
            // gets it.
            if (session->Running()) {
                session->Ads().SetFillRate(c.seconds);
            }
        } else {
            options.adsLoadSeconds = c.seconds;
            if (session->Running()) {
                session->Ads().SetLoadSeconds(c.seconds);
            }
        }
        return Status::Ok;
    }
    if (c.verb == "dump") {
        // One dump is one line of JSON, so a reader can take the last line of the output as the
        // latest state. The flush hands it over at once.
        out << DumpState(*session, toasts).dump() << '\n';
        out.flush();
        return Status::Ok;
    }
    if (!session->Running()) {
        return fail("the game has quit; only `restart`, `dump` and `sleep` can follow");
    }
    auto& world = session->World();
    auto& input = world.GetInput();
    auto* camera = engine::Camera::Main(world);
    // The camera may be null in a scene without one, so this may be called only after the check
    // that `tap` and `drag` make.
    auto toScreen = [camera](engine::Vec3 p) { return camera->WorldToScreen(p); };

    // A suspended app runs no frames: time away only moves the device clock.
    const bool suspended = world.InBackground(Background::Suspended);
    if (suspended && c.verb == "wait") {
        session->Clock()->Move(c.seconds);
        return Status::Ok;
    }
    // The verbs that need the app in front. The others pass both checks below; under an ad, `wait`
    // then runs Frames, which plays the ad on.
    const bool appCommand = c.verb != "wait" && c.verb != "clock" && c.verb != "pause" && c.verb != "resume" &&
                            c.verb != "quit";
    if (suspended && appCommand) {
        return fail("the app is paused; `resume` it first");
    }
    if (world.InBackground(Background::Covered) && appCommand) {
        return OnOverlay(c, fail);
    }

    if (c.verb == "wait") {
        // Rounded, not cut off, so a product that lands just under a whole number does not lose a
        // frame.
        Frames(static_cast<int>(std::llround(c.seconds * FPS)));
    } else if (c.verb == "clock") {
        session->Clock()->Move(c.seconds);
    } else if (c.verb == "tap" || c.verb == "drag") {
        if (camera == nullptr) {
            return fail("no camera in this scene");
        }
        // A `tap` alone can land on the banner; a `drag` goes to the game wherever it starts. A
        // target that does not resolve falls through to the loop below, which reports it.
        if (const auto point = ResolveTarget(c.args[0]); c.verb == "tap" && point) {
            // A point under the banner goes to the banner, as a finger's would.
            auto& ads = session->Ads();
            if (ads.Covers(ScreenSize(world), toScreen(*point))) {
                ads.Tap(ScreenSize(world), toScreen(*point));
                Frames(1);
                return Status::Ok;
            }
        }
        // All targets are resolved before the press, so a missing end of a `drag` fails without
        // leaving the finger down. A `tap` has one point, which serves as both `from` and `to`.
        std::vector<engine::Vec2> points;
        for (const auto& t : c.args) {
            const auto p = ResolveTarget(t);
            if (!p) {
                return fail("target `" + t + "` does not exist here");
            }
            points.push_back(toScreen(*p));
        }
        const auto from = points.front();
        const auto to = points.back();
        input.PointerDown(from);
        Frames(1);
        if (c.verb == "drag") {
            for (int i = 1; i <= DRAG_STEPS; ++i) {
                // From x 100 to x 180 the moves go to 110, 120 and so on; the eighth is exactly
                // the end point, where the finger then lifts.
                const float f = static_cast<float>(i) / DRAG_STEPS;
                input.PointerMove(from + (to - from) * f);
                Frames(1);
            }
        }
        input.PointerUp(to);
        Frames(1);
    } else if (c.verb == "click") {
        // Ad buttons outside a full-screen ad come first, so one of them wins over a game button
        // of the same name.
        for (const auto& button : session->Ads().Buttons(ScreenSize(world))) {
            if (button.name == c.args[0]) {
                session->Ads().Tap(ScreenSize(world), button.rect.Center());
                Frames(1);
                return Status::Ok;
            }
        }
        const auto press = [&](engine::Vec2 at) {
            input.PointerDown(at);
            Frames(1);
            input.PointerUp(at);
            Frames(1);
        };
        FingerScroll finger(world, [this](int count) { Frames(count); });
        // Several objects may share the name. Those that cannot be pressed now are passed over,
        // and the first that can be is pressed.
        for (auto* button : world.FindComponents<engine::Button>()) {
            if (button->Object().Name() != c.args[0]) {
                continue;
            }
            auto center = PressPoint(world, *button);
            // A row of a list is first dragged into view, as a finger would.
            const auto* rect = button->GetComponent<engine::RectTransform>();
            if (!center && rect != nullptr && button->IsActiveAndEnabled() && finger.BringIntoView(*rect)) {
                // Asked again because the drags ran frames and moved the button, so a point from
                // before them would be out of date.
                center = PressPoint(world, *button);
            }
            if (!center) {
                continue;
            }
            press(*center);
            return Status::Ok;
        }
        // A switch is pressed the same way; the press flips it.
        for (auto* toggle : world.FindComponents<engine::Toggle>()) {
            if (toggle->Object().Name() == c.args[0]) {
                if (const auto center = PressPoint(world, *toggle)) {
                    press(*center);
                    return Status::Ok;
                }
            }
        }
        return fail("no button named `" + c.args[0] + "` can be pressed now");
    } else if (c.verb == "scroll") {
        FingerScroll finger(world, [this](int count) { Frames(count); });
        // `scroll List 0 -200 0.5` holds the finger still for 30 frames before it lifts; without
        // the fourth argument the hold is 0 frames.
        const auto hold = static_cast<int>(std::llround(c.seconds * FPS));
        for (auto* scroll : world.FindComponents<engine::ScrollRect>()) {
            if (scroll->Object().Name() == c.args[0] && finger.Swipe(*scroll, {c.delta[0], c.delta[1]}, hold)) {
                return Status::Ok;
            }
        }
        return fail("no scroll view named `" + c.args[0] + "` can be dragged now");
    } else if (c.verb == "type") {
        // As a player: tap the field, select what it holds and type over it.
        for (auto* field : world.FindComponents<engine::InputField>()) {
            if (field->Object().Name() == c.args[0] && field->IsActiveAndEnabled() && field->interactable) {
                world.Get<engine::UiSystem>().SetFocus(field);
                field->ReplaceTyped(c.text);
                Frames(1);
                return Status::Ok;
            }
        }
        return fail("no input field named `" + c.args[0] + "` takes text now");
    } else if (c.verb == "key") {
        // Parse lets no other key through, so the argument is not read here.
        input.KeyDown(engine::Key::Escape);
        Frames(1);
    } else if (c.verb == "pause" || c.verb == "resume") {
        // Changes the suspended state alone: an ad that covered the app before `pause` can still
        // cover it after `resume`. No frame runs here.
        world.SetBackground(Background::Suspended, c.verb == "pause");
    } else if (c.verb == "quit") {
        // The session object stays, so a later `dump` can still read the state it ended in.
        session->Quit();
    }
    return Status::Ok;
}

} // namespace skyfleet
