#include "engine/persist/StoreFlusher.h"

#include "engine/core/World.h"
#include "engine/persist/PrefStore.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Summed frame times round; a deadline of exactly two seconds must still count.
constexpr double TIME_EPSILON = 1e-9;
} // namespace

StoreFlusher::StoreFlusher(World& w) : world(w) {}

void StoreFlusher::Attach(PrefStore* s)
{
    store = s;
    pendingSince = std::numeric_limits<double>::quiet_NaN();
    retryAt = -std::numeric_limits<double>::infinity();
}

void StoreFlusher::FrameEnd()
{
    if (store == nullptr) {
        return;
    }
    const Time& time = world.GetTime();
    if (!store->HasPending() && !store->FlushRequested()) {
        pendingSince = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (std::isnan(pendingSince)) {
        // The write may have come right after the last frame ended.
        pendingSince = time.time - time.deltaTime;
    }
    // Flushed in the last frame that still ends within the limit, assuming
    // the next frame is as long as this one.
    const bool due = time.time - pendingSince + time.deltaTime >= MAX_LAG_SECONDS - TIME_EPSILON;
    if ((store->FlushRequested() || due) && time.time >= retryAt) {
        FlushNow();
    }
}

void StoreFlusher::AppPaused(bool paused)
{
    if (store == nullptr) {
        return;
    }
    FlushNow();
    if (paused) {
        (void)store->CheckpointAndBackUp(); // a failure is logged; the log still holds every change
    }
}

void StoreFlusher::AppQuit()
{
    if (store == nullptr) {
        return;
    }
    FlushNow();
    (void)store->CheckpointAndBackUp();
}

void StoreFlusher::FlushNow()
{
    if (store->Flush()) {
        pendingSince = std::numeric_limits<double>::quiet_NaN();
        retryAt = -std::numeric_limits<double>::infinity();
    } else {
        retryAt = world.GetTime().time + MAX_LAG_SECONDS;
    }
}

} // namespace engine
