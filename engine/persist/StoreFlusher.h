#pragma once

#include "engine/core/Subsystem.h"

#include <limits>

namespace engine {

class PrefStore;
class World;

// The engine's own flush schedule for the preference store. At the end of a
// frame it flushes when a flush was requested during the frame (a balance, a
// changed layout) or when the oldest unflushed write would otherwise be more
// than MAX_LAG_SECONDS old; a frame that changed nothing touches no file.
// After every pause, resume and quit hook it flushes whatever is pending, and
// on pause and quit it folds the write-ahead log into the main file and backs
// the store up (PrefStore::CheckpointAndBackUp).
class StoreFlusher final : public Subsystem {
public:
    static constexpr double MAX_LAG_SECONDS = 2.0;

    explicit StoreFlusher(World& world);

    // The store to keep on disk; nullptr stops the schedule.
    void Attach(PrefStore* store);
    [[nodiscard]] PrefStore* Store() const { return store; }

    void FrameEnd() override;
    void AppPaused(bool paused) override;
    void AppQuit() override;

private:
    // Flushes now; a failure waits a while before the frames try again.
    void FlushNow();

    World& world;
    PrefStore* store = nullptr;
    // Game time from which the oldest unflushed write may date.
    double pendingSince = std::numeric_limits<double>::quiet_NaN();
    // A failed flush (a full disk) is retried from this game time on, not every frame.
    double retryAt = -std::numeric_limits<double>::infinity();
};

} // namespace engine
