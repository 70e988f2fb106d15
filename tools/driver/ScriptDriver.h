#pragma once

#include "session/GameSession.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skyfleet {

// Plays a script against the game as a finger would: every command goes
// through the engine's input path. One command a line, '#' starts a comment.
//   wait S | clock S | sleep S | tap T | drag T T | click NAME |
//   scroll NAME DX DY [S] | type NAME TEXT | key escape | pause | resume |
//   quit | restart | dump | ads fill R | ads latency S
// A target T is place:N, runway, bin or X,Y (world units).
class ScriptDriver final {
public:
    enum class Status { Ok, Malformed, Failed };

    ScriptDriver(SessionOptions options, std::ostream& out, std::ostream& err);
    ~ScriptDriver();

    // Check every line first; a malformed line stops the script before it
    // starts (status Malformed, message on err naming the line). At the end
    // the game quits, unless told to keep it running for the caller.
    Status Run(const std::string& scriptText, bool quitAtEnd = true);
    // Check every line without running anything: Ok, or Malformed with the
    // message on err naming the first bad line.
    [[nodiscard]] static Status Check(const std::string& scriptText, std::ostream& err);
    // The game binary's exit status for a run: 0 ok, 1 failed, 2 malformed.
    [[nodiscard]] static int ExitCode(Status status);
    // Called with every world the driver makes, before its first scene loads
    // (the window binds itself here).
    void OnWorldCreated(std::function<void(engine::World&)> hook) { worldCreated = std::move(hook); }
    // The current session (nullptr before the first Run).
    [[nodiscard]] GameSession* Session() const { return session.get(); }

private:
    struct Command;
    using Commands = std::vector<std::pair<int, Command>>; // with their line numbers
    static std::optional<Command> Parse(const std::string& line, std::string& error);
    // Every command of the script; nullopt, with the message on err, at the first malformed line.
    static std::optional<Commands> ParseScript(const std::string& scriptText, std::ostream& err);
    Status Execute(const Command& command, int lineNumber);
    void EnsureStarted();
    // Run frames of 1/60 s; while the app is in the background only the
    // device's time passes (and a full-screen ad plays on).
    void Frames(int count);
    // A command given while a full-screen ad covers the game: its buttons
    // and points on it take it; anything else fails.
    Status OnOverlay(const Command& command, const std::function<Status(const std::string&)>& fail);

    SessionOptions options;
    std::ostream& out;
    std::ostream& err;
    std::unique_ptr<GameSession> session;
    // The latest toasts shown, as many as the log keeps lines.
    std::deque<std::string> toasts;
    std::function<void(engine::World&)> worldCreated;
};

} // namespace skyfleet
