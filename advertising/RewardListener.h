#pragma once

#include "advertising/RewardBasedVideoAd.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Vantorel {

// A component's listening to the shared rewarded video: its handler hears
// each watched video once, even when the network reports the reward twice
// (a new video starts with its opening). A copy listens to nothing.
class RewardListener final {
public:
    // Listen to the running ad controller's video, when it has taken one;
    // whether it listens now. `closedEarly`, when given, hears each video
    // that closes without its reward.
    bool Listen(std::function<void(const AdReward&)> handler, std::function<void()> closedEarly = {});
    // Stop listening (nothing when not listening).
    void Stop();
    [[nodiscard]] bool Listening() const { return rewarded.Active(); }

private:
    engine::Subscription rewarded;
    engine::Subscription opening;
    engine::Subscription closed;
};

} // namespace Vantorel
