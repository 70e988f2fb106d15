#include "framework/CUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/format/Rounding.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <string>

namespace Vantorel {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

std::string ActionKey(const std::string& action)
{
    // RepeatingAction::Start builds the same key itself, so the suffix has to match there.
    return action + "_time";
}

// A clock set back leaves stamps in the future. Such a stamp counts as made
// now, and is stored so: the action waits its period from now, never the
// years the clock went back.
double StampNoLaterThan(const std::string& action, double stamp, double now)
{
    if (stamp > now) {
        CUtils::SetActionTime(action, now);
        return now;
    }
    return stamp;
}

} // namespace

double CUtils::GetCurrentTime()
{
    if (const auto* world = engine::World::Current()) {
        return world->GetClock().NowLocalSeconds();
    }
    // Static code may run before a world exists (tools); the device clock is the truth then.
    return engine::SystemClock{}.NowLocalSeconds();
}

double CUtils::GetCurrentTimeInDays()
{
    return GetCurrentTime() / SECONDS_PER_DAY;
}

double CUtils::GetCurrentTimeInMills()
{
    return GetCurrentTime() * 1000.0;
}

double CUtils::GetActionTime(const std::string& action)
{
    return CPlayerPrefs::GetDouble(ActionKey(action), 0.0);
}

bool CUtils::HasActionTime(const std::string& action)
{
    return CPlayerPrefs::HasKey(ActionKey(action));
}

void CUtils::SetActionTime(const std::string& action)
{
    SetActionTime(action, GetCurrentTime());
}

void CUtils::SetActionTime(const std::string& action, double time)
{
    CPlayerPrefs::SetDouble(ActionKey(action), time);
}

double CUtils::GetActionDeltaTime(const std::string& action)
{
    const double stamp = GetActionTime(action);
    if (stamp == 0.0) {
        return 0.0;
    }
    const double now = GetCurrentTime();
    return now - StampNoLaterThan(action, stamp, now);
}

bool CUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime)
{
    if (HasActionTime(action)) {
        const double now = GetCurrentTime();
        const int elapsed = engine::format::TruncateToInt(now - StampNoLaterThan(action, GetActionTime(action), now));
        return elapsed >= time;
    }
    if (availableFirstTime) {
        return true;
    }
    SetActionTime(action);
    return false;
}

} // namespace Vantorel
