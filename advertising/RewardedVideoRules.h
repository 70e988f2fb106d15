#pragma once

#include <string>

// What the rewarded-video components share: the period rule, the loaded
// test and the message.
namespace Vantorel::rewarded_video {

// The action clock stamped when a reward was paid.
inline constexpr const char* ACTION_NAME = "rewarded_video";

// No reward stamped yet, or rewardedVideoPeriod whole seconds since the stamp.
[[nodiscard]] bool PeriodPassed();
// The ad controller has taken the shared video and it has loaded.
[[nodiscard]] bool VideoLoaded();
// Seconds left of the period, truncated toward zero (the period itself when never stamped).
[[nodiscard]] int SecondsLeft();
// A toast, when the scene has one.
void Say(const std::string& text, float seconds);

} // namespace Vantorel::rewarded_video
