#pragma once

#include <SDL.h>

namespace engine::sdl {

// Holds SDL subsystems (video, audio, ...) for as long as it lives; SDL
// counts the holders, so windows and probes may overlap.
class SdlSubsystem final {
public:
    explicit SdlSubsystem(Uint32 flags) : flags(flags), ok(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystem()
    {
        if (ok) {
            SDL_QuitSubSystem(flags);
        }
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    // The subsystems started.
    [[nodiscard]] bool Ok() const { return ok; }

private:
    Uint32 flags;
    bool ok;
};

} // namespace engine::sdl
