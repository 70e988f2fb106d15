/*
 * Stores tween arguments by key and starts a move from them. MoveTo reads each value by key and
 * type, fills a TweenSettings and passes it to the MoveTo overload that takes plain values; on
 * completion SendToObject calls the named operation on the target's components.
 */
#include "engine/tween/TweenArgs.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The sizes are compared first, so std::equal cannot read past b. The characters are taken as
// unsigned because tolower is undefined for negative values.
bool SameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A value of another type reads as absent: a "speed" stored as a string gives nullptr, and MoveTo
// goes on to "time".
template <class T>
const T* Get(const TweenArgs& args, std::string_view key)
{
    const TweenValue* value = args.Find(key);
    return value == nullptr ? nullptr : std::get_if<T>(value);
}

// Calls the named operation on every component of the object that declares
// it, as a message sent to the object would.
void SendToObject(GameObject& target, const std::string& operation)
{
    bool heard = false;
    for (const auto& component : target.Components()) {
        if (const OperationInfo* found = component->Fields().FindOperation(operation)) {
            found->call(*component);
            heard = true;
        }
    }
    if (!heard) {
        LogLine("Tween completion \"" + operation + "\": no component of " + target.Name() + " has it");
    }
}

} // namespace

TweenArgs& TweenArgs::Set(std::string key, TweenValue value)
{
    for (auto& entry : entries) {
        if (SameKey(entry.first, key)) {
            entry.second = std::move(value);
            return *this;
        }
    }
    // A new key goes to the end, so Entries keeps the order in which keys were first set.
    entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

const TweenValue* TweenArgs::Find(std::string_view key) const
{
    for (const auto& entry : entries) {
        if (SameKey(entry.first, key)) {
            return &entry.second;
        }
    }
    return nullptr;
}

TweenId Tweens::MoveTo(GameObject& target, const TweenArgs& args)
{
    const Vec3* position = Get<Vec3>(args, "position");
    if (position == nullptr) {
        LogLine("Tween of " + target.Name() + " has no \"position\"");
        return 0;
    }
    TweenSettings settings;
    settings.ease = Ease::Linear;
    // Units per second when speedBased is set, otherwise seconds. Speed wins when both keys are
    // given, and with neither the move takes 1 second.
    float amount = 1.0f;
    if (const float* speed = Get<float>(args, "speed")) {
        settings.speedBased = true;
        amount = *speed;
    } else if (const float* time = Get<float>(args, "time")) {
        amount = *time;
    }
    if (const Ease* ease = Get<Ease>(args, "easeType")) {
        settings.ease = *ease;
    }
    if (const float* delay = Get<float>(args, "delay")) {
        settings.delay = *delay;
    }
    // Any other word, "none" included, leaves the default loop settings; -1 loops run for ever.
    if (const std::string* loop = Get<std::string>(args, "looptype")) {
        if (SameKey(*loop, "pingpong")) {
            settings.loopType = LoopType::PingPong;
            settings.loops = -1;
        } else if (SameKey(*loop, "loop")) {
            settings.loopType = LoopType::Restart;
            settings.loops = -1;
        }
    }
    if (const std::string* complete = Get<std::string>(args, "oncomplete")) {
        // The facility never calls back for a destroyed object, so the
        // target outlives this callback.
        settings.onComplete = [object = &target, name = *complete] { SendToObject(*object, name); };
    }
    return MoveTo(target, *position, amount, std::move(settings));
}

} // namespace engine
