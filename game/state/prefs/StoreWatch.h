#pragma once

#include "game/state/prefs/CPlayerPrefs.h"

#include <tuple>

namespace Vantorel {

// For a look drawn every fixed step from stored values (balances, prices,
// levels) and a few of its own (a free place, a typed amount): Moved says
// whether any of them may have changed since it last said so, so that the
// look is worked out again only then, and follows within the step.
template <class... Own>
class StoreWatch final {
public:
    [[nodiscard]] bool Moved(const Own&... own)
    {
        const CPlayerPrefs::ReadState state = CPlayerPrefs::CurrentReadState();
        const std::tuple<Own...> now{own...};
        // With no store bound there is nothing to keep (0 is never a store's).
        if (seen && state.revision != 0 && state == at && now == last) {
            return false;
        }
        seen = true;
        at = state;
        last = now;
        return true;
    }
    // The next Moved says yes (the look was shown again, or drawn by another hand).
    void Forget() { seen = false; }

private:
    bool seen = false;
    CPlayerPrefs::ReadState at;
    std::tuple<Own...> last;
};

} // namespace Vantorel
