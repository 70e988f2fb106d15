#pragma once

#include <SDL_ttf.h>

namespace engine::sdl {

// Holds SDL_ttf open (it counts its own holders too).
class TtfSession final {
public:
    TtfSession() : ok(TTF_Init() == 0) {}
    ~TtfSession()
    {
        if (ok) {
            TTF_Quit();
        }
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    // SDL_ttf started.
    [[nodiscard]] bool Ok() const { return ok; }

private:
    bool ok;
};

} // namespace engine::sdl
