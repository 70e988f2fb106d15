/*
 * Turns command line words into an Options, and an Options into what a run needs: its session
 * settings and the text of its script. Parsing comes first and checks the form of the values, but
 * it opens no file. SessionFor and ReadScript then work on the finished Options without changing
 * it. Failures come back as nullopt, with the message in a string from the parser and on stderr
 * from the script reader.
 */
#include "app/Options.h"

#include "engine/core/Clock.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/DataDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace skyfleet {

// Walks the arguments once from left to right and stops at the first bad one. A repeated option
// overwrites its earlier value, so "--scene 1 --scene 2" gives 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures i by reference: taking a value also moves the loop past it. Whatever follows is
        // the value, even another option's name, so "--script --headless" asks for a script called
        // "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--ads-fill") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            const auto rate = engine::format::ParseDouble(*v);
            // Written as a negated range so that NaN is refused too: both comparisons are false
            // for it, while "< 0 or > 1" would let it through.
            if (!rate || !(*rate >= 0.0 && *rate <= 1.0)) {
                error = "--ads-fill wants a rate from 0 to 1, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.adsFill = *rate;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" || arg == "--clock" ||
                   arg == "--screenshot" || arg == "--scene" || arg == "--frames") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            if (arg == "--data-dir") {
                options.dataDir = *v;
            } else if (arg == "--assets") {
                if (v->empty()) {
                    error = "--assets wants a folder";
                    return std::nullopt;
                }
                options.assets = *v;
            } else if (arg == "--script") {
                options.script = *v;
            } else if (arg == "--screenshot") {
                options.screenshot = *v;
            } else if (arg == "--clock") {
                // Parsed here just to check it. The text is what is kept, and SessionFor parses it
                // again.
                if (!engine::ParseLocalDateTime(*v)) {
                    error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + *v + "\"";
                    return std::nullopt;
                }
                options.clock = *v;
            } else {
                const auto n = engine::format::ParseInt(*v);
                // Zero passes, since scene 0 is a valid choice.
                if (!n || *n < 0) {
                    error = arg + " wants a whole number, not \"" + *v + "\"";
                    return std::nullopt;
                }
                if (arg == "--scene") {
                    options.scene = *n;
                } else {
                    options.frames = *n;
                }
            }
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return options;
}

SessionOptions SessionFor(const Options& options)
{
    SessionOptions session;
    session.dataDir = engine::ResolveDataDir(options.dataDir);
    if (options.clock) {
        session.clockStart = engine::ParseLocalDateTime(*options.clock);
    }
    // An explicit --scene wins even when it is 0: "--scene 0 --script a" starts in 0, "--script a"
    // alone in 1, and neither option gives 0.
    session.startScene = options.scene.value_or(options.script ? 1 : 0);
    session.adsFill = options.adsFill;
    return session;
}

// An absent script and an unreadable one stay distinct: the first gives an empty string, the
// second nullopt.
std::optional<std::string> ReadScript(const Options& options)
{
    if (!options.script) {
        return std::string();
    }
    const std::string& path = *options.script;
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        std::cerr << "Cannot read the script " << path << ": " << why << '\n';
        return std::nullopt;
    };
    // A folder opens like a file here and reads as nothing: it would run as an empty script.
    std::error_code ignored;
    // With an error_code this does not throw. A missing path counts as no folder and goes on to
    // the open below, which reports it.
    if (std::filesystem::is_directory(path, ignored)) {
        return refuse("it is a folder");
    }
    // Cleared so that an error left by some earlier call is not reported as the reason here.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refuse(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    }
    std::string text;
    char chunk[4096];
    // The last read usually comes up short and fails, yet its bytes count: 5000 bytes arrive as
    // 4096, then 904 from a failed read, and the next read gets 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return refuse(errno != 0 ? std::strerror(errno) : "reading it failed");
    }
    return text;
}

} // namespace skyfleet
