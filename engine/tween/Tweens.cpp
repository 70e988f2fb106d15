#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Facing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

namespace engine {

namespace {

// A play ends a hair early so that 60 frames of 1/60 s finish a 1 s tween
// despite the rounding of the summed frame times.
constexpr double TIME_EPSILON = 1e-5;
// How far ahead on the track an oriented object looks, as a share of the track.
constexpr float LOOK_AHEAD = 0.01f;
constexpr float MIN_TURN = 1e-6f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

float PathPoints::Length() const
{
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Distance(points[i - 1], points[i]);
    }
    return total;
}

struct Tweens::Impl {
    enum class Kind { Move, Path, Scale, Value };

    // A piece of the way between two points, with what placing a point on
    // it needs worked out once when the tween begins.
    struct Stretch {
        Vec3 from;
        Vec3 way;   // to - from
        Vec3 to;
        float start = 0.0f; // distance from the start of the way to `from`
        float end = 0.0f;   // and to `to`
        float span = 0.0f;  // end - start
    };

    // One tween: a polyline walked by arc length (a move is a polyline of two
    // points, a value tween one along x), written to its target each update.
    struct Tween {
        TweenId id = 0;
        Kind kind = Kind::Move;
        GameObject* target = nullptr;
        std::vector<Vec3> points;       // the way, without the start until it begins
        std::vector<Stretch> stretches; // from each point to the next
        float length = 0.0f;            // of the whole way
        float ahead = 0.0f;             // how far an oriented object looks ahead
        float amount = 0.0f;
        std::function<void(float)> apply;
        TweenSettings settings;
        double delayLeft = 0.0;
        double elapsed = 0.0;           // time into the current play
        double duration = 0.0;
        int played = 0;                 // plays finished
        // The stretches where the position and the look-ahead point were
        // found last update (see At); nullptr before the first. They point
        // into `stretches`, which is built once, when the tween begins.
        const Stretch* hereStretch = nullptr;
        const Stretch* aheadStretch = nullptr;
        bool begun = false;
        bool dead = false;
        bool completing = false;        // finished; its completion waits to run
    };

    explicit Impl(World& w) : world(w) {}

    World& world;
    std::vector<std::unique_ptr<Tween>> tweens;
    std::map<std::string, PathPoints, std::less<>> paths;
    TweenId nextId = 0;
    FacingMemo facing;
    // A tween has died since the last sweep: most updates have none to sweep.
    bool anyDead = false;

    TweenId Add(Kind kind, GameObject& target, std::vector<Vec3> points, float amount, TweenSettings settings,
                std::function<void(float)> apply = {})
    {
        auto t = std::make_unique<Tween>();
        t->id = ++nextId;
        t->kind = kind;
        t->target = &target;
        t->points = std::move(points);
        t->amount = amount;
        t->apply = std::move(apply);
        t->settings = std::move(settings);
        const float delay = t->settings.delay;
        t->delayLeft = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
        tweens.push_back(std::move(t));
        return nextId;
    }

    static int Plays(const TweenSettings& s)
    {
        if (s.loopType == LoopType::None) {
            return 1;
        }
        return s.loops < 0 ? -1 : std::max(s.loops, 1);
    }

    static Vec3 Current(const Tween& t)
    {
        switch (t.kind) {
        case Kind::Move:
        case Kind::Path:
            return t.target->Position();
        case Kind::Scale:
            return t.target->LocalScale();
        case Kind::Value:
            break;
        }
        return t.points.front();
    }

    // The start is read when the delay is over, from where the object is then.
    static void Begin(Tween& t)
    {
        t.begun = true;
        if (t.kind != Kind::Value) {
            const Vec3 start = Current(t);
            t.points.insert(t.points.begin(), Finite(start) ? start : Vec3{});
        }
        float length = 0.0f;
        t.stretches.clear();
        t.stretches.reserve(t.points.size());
        for (std::size_t i = 1; i < t.points.size(); ++i) {
            const Vec3 from = t.points[i - 1];
            const Vec3 to = t.points[i];
            const float end = length + Distance(from, to);
            t.stretches.push_back({from, to - from, to, length, end, end - length});
            length = end;
        }
        t.length = length;
        t.ahead = LOOK_AHEAD * length;
        t.hereStretch = t.aheadStretch = nullptr;
        const bool valid = std::isfinite(t.amount) && t.amount > 0.0f && std::isfinite(length);
        const double duration = !valid ? 0.0 : t.settings.speedBased ? length / t.amount : t.amount;
        // A play within the end tolerance arrives at once like a zero one; a
        // loop of such plays would otherwise never leave its update.
        t.duration = duration > TIME_EPSILON ? duration : 0.0;
    }

    // The point `distance` along the way, on the first stretch that ends
    // beyond it. `stretch` is where the last call found it; a tween moves on
    // a little each update, so that stretch or the next is nearly always the
    // answer. Either is checked before it is taken, so a stale one only
    // costs the search. The usual case is small enough to sit in the caller.
    static Vec3 At(const Tween& t, float distance, const Stretch*& stretch)
    {
        if (distance > 0.0f && stretch != nullptr && On(*stretch, distance)) {
            return Place(*stretch, distance);
        }
        return Search(t, distance, stretch);
    }

    static bool On(const Stretch& s, float distance) { return s.start <= distance && distance < s.end; }

    static Vec3 Place(const Stretch& s, float distance)
    {
        return s.span > 0.0f ? s.from + s.way * ((distance - s.start) / s.span) : s.to;
    }

    // The rest of At: off the way, or onto another stretch.
    static Vec3 Search(const Tween& t, float distance, const Stretch*& stretch);

    // The screen-plane direction of travel from `here`, the point at
    // `distance`: towards a point a little further on, and at the far end
    // along the last stretch. False (and no direction) when there is no way.
    static bool Heading(Tween& t, Vec3 here, float distance, bool backward, Vec2& direction)
    {
        const Vec3 look = At(t, backward ? distance - t.ahead : distance + t.ahead, t.aheadStretch);
        direction = (look - here).XY();
        if (std::fabs(direction.x) > MIN_TURN || std::fabs(direction.y) > MIN_TURN) {
            return true;
        }
        const std::size_t n = t.points.size();
        for (std::size_t k = 1; k < n; ++k) {
            direction = backward ? (t.points[k - 1] - t.points[k]).XY() : (t.points[n - k] - t.points[n - k - 1]).XY();
            if (std::fabs(direction.x) > MIN_TURN || std::fabs(direction.y) > MIN_TURN) {
                return true;
            }
        }
        return false;
    }

    // Put the target where play `play` is at linear fraction `fraction`.
    void Apply(Tween& t, int play, double fraction)
    {
        const bool backward = t.settings.loopType == LoopType::PingPong && play % 2 == 1;
        const float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
        const float eased = Evaluate(t.settings.ease, backward ? 1.0f - f : f);
        const float distance = eased * t.length;
        const Vec3 value = At(t, distance, t.hereStretch);
        switch (t.kind) {
        case Kind::Move:
        case Kind::Path: {
            // The heading first: the point was just written piecewise, and
            // copying it whole into the object at once waits on those writes.
            Vec2 d;
            const bool turns = t.settings.orientToPath && Heading(t, value, distance, backward, d);
            const float rotation = turns ? facing(d) : 0.0f;
            t.target->SetPosition(value);
            // Along a straight side the facing stays: setting it again would
            // only mark the object moved, which placing it has just done.
            if (turns && (t.target->Parent() != nullptr ||
                          std::bit_cast<std::uint32_t>(rotation) != std::bit_cast<std::uint32_t>(t.target->LocalRotation()))) {
                t.target->SetRotation(rotation);
            }
            break;
        }
        case Kind::Scale:
            t.target->SetLocalScale(value);
            break;
        case Kind::Value:
            Hand(t, value.x);
            break;
        }
    }

    // Give a value tween's function its value. Out of line: the copy it
    // needs would cost every update of a move its share of a bigger frame.
    static void Hand(const Tween& t, float value);

    // Advance by dt; true when the last play has ended.
    bool Advance(Tween& t, double dt)
    {
        if (!t.begun) {
            t.delayLeft -= dt;
            if (t.delayLeft > TIME_EPSILON) {
                return false;
            }
            dt = std::max(0.0, -t.delayLeft);
            Begin(t);
        }
        t.elapsed += dt;
        if (t.duration > 0.0 && t.elapsed + TIME_EPSILON < t.duration) {
            Apply(t, t.played, t.elapsed / t.duration); // on its way: the usual case
            return false;
        }
        return EndPlays(t);
    }

    // The current play is over (or had no length): on to the next, as many
    // as the elapsed time covers. True when the last one has ended. Out of
    // line: the update's usual path then stays small enough to sit in it.
    bool EndPlays(Tween& t);

    void Mark(Tween& t)
    {
        t.dead = true;
        t.completing = false;
        anyDead = true;
    }
};

Vec3 Tweens::Impl::Search(const Tween& t, float distance, const Stretch*& stretch)
{
    const auto& all = t.stretches;
    if (!(distance > 0.0f) || all.empty()) {
        return t.points.front(); // NaN too: the start, not a read past the table
    }
    if (distance >= t.length) {
        return t.points.back();
    }
    // Only one stretch holds the distance (they meet end to start), so any
    // way of finding it gives the same point.
    const Stretch* next = stretch != nullptr ? stretch + 1 : all.data();
    stretch = next < all.data() + all.size() && On(*next, distance)
                  ? next
                  : &*std::partition_point(all.begin(), all.end(), [distance](const Stretch& s) { return s.end <= distance; });
    return Place(*stretch, distance);
}

void Tweens::Impl::Hand(const Tween& t, float value)
{
    if (t.apply) {
        auto fn = t.apply; // the call may kill this tween
        fn(value);
    }
}

bool Tweens::Impl::EndPlays(Tween& t)
{
    const int plays = Plays(t.settings);
    while (t.duration <= 0.0 || t.elapsed + TIME_EPSILON >= t.duration) {
        if (plays >= 0 && t.played + 1 >= plays) {
            Apply(t, t.played, 1.0);
            ++t.played;
            return true;
        }
        ++t.played;
        if (t.duration <= 0.0) {
            Apply(t, t.played - 1, 1.0); // an instant loop plays once per update
            return false;
        }
        t.elapsed = std::max(0.0, t.elapsed - t.duration);
    }
    Apply(t, t.played, t.elapsed / t.duration);
    return false;
}

Tweens::Tweens(World& world) : impl(std::make_unique<Impl>(world)) {}

Tweens::~Tweens() = default;

TweenId Tweens::MoveTo(GameObject& target, Vec3 to, float amount, TweenSettings settings)
{
    return impl->Add(Impl::Kind::Move, target, {Finite(to) ? to : target.Position()}, amount, std::move(settings));
}

TweenId Tweens::MovePath(GameObject& target, std::string_view pathName, float amount, TweenSettings settings)
{
    const PathPoints* path = FindPath(pathName);
    if (path == nullptr) {
        LogLine("Tween path \"" + std::string(pathName) + "\" is not registered");
        return 0;
    }
    std::vector<Vec3> points;
    std::copy_if(path->points.begin(), path->points.end(), std::back_inserter(points), [](Vec3 p) { return Finite(p); });
    return impl->Add(Impl::Kind::Path, target, std::move(points), amount, std::move(settings));
}

TweenId Tweens::ScaleTo(GameObject& target, Vec3 to, float duration, TweenSettings settings)
{
    return impl->Add(Impl::Kind::Scale, target, {Finite(to) ? to : target.LocalScale()}, duration, std::move(settings));
}

TweenId Tweens::Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply,
                      TweenSettings settings)
{
    const Vec3 ends[] = {{std::isfinite(from) ? from : 0.0f, 0.0f}, {std::isfinite(to) ? to : 0.0f, 0.0f}};
    return impl->Add(Impl::Kind::Value, owner, {ends[0], ends[1]}, duration, std::move(settings), std::move(apply));
}

void Tweens::Kill(const GameObject& target)
{
    for (const auto& t : impl->tweens) {
        if (t->target == &target) {
            impl->Mark(*t);
        }
    }
}

void Tweens::Kill(TweenId id)
{
    for (const auto& t : impl->tweens) {
        if (t->id == id) {
            impl->Mark(*t);
        }
    }
}

bool Tweens::IsTweening(const GameObject& target) const
{
    return std::any_of(impl->tweens.begin(), impl->tweens.end(),
                       [&target](const std::unique_ptr<Impl::Tween>& t) { return !t->dead && t->target == &target; });
}

int Tweens::ActiveCount() const
{
    return static_cast<int>(std::count_if(impl->tweens.begin(), impl->tweens.end(),
                                          [](const std::unique_ptr<Impl::Tween>& t) { return !t->dead; }));
}

void Tweens::RegisterPath(std::string name, PathPoints path)
{
    impl->paths.insert_or_assign(std::move(name), std::move(path));
}

void Tweens::UnregisterPath(std::string_view name)
{
    if (const auto it = impl->paths.find(name); it != impl->paths.end()) {
        impl->paths.erase(it);
    }
}

const PathPoints* Tweens::FindPath(std::string_view name) const
{
    const auto it = impl->paths.find(name);
    return it == impl->paths.end() ? nullptr : &it->second;
}

void Tweens::Update()
{
    const double dt = impl->world.GetTime().deltaTime;
    // Tweens added from here on (by callbacks) start moving next frame.
    const std::size_t count = impl->tweens.size();
    std::vector<Impl::Tween*> finished;
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Tween& t = *impl->tweens[i];
        if (t.dead) {
            continue;
        }
        if (t.target->IsDestroyed() || !t.target->ActiveInHierarchy()) {
            impl->Mark(t);
            continue;
        }
        if (impl->Advance(t, dt) && !t.dead) {
            t.dead = true;
            t.completing = true;
            impl->anyDead = true;
            finished.push_back(&t);
        }
    }
    // Completions run once every tween has moved; each may start or kill tweens.
    for (Impl::Tween* t : finished) {
        if (!t->completing) {
            continue; // killed by an earlier completion
        }
        t->completing = false;
        if (t->target == nullptr || t->target->IsDestroyed()) {
            continue;
        }
        auto done = std::move(t->settings.onComplete);
        if (done) {
            done();
        }
    }
    if (impl->anyDead) {
        impl->anyDead = false;
        std::erase_if(impl->tweens, [](const std::unique_ptr<Impl::Tween>& t) { return t->dead && !t->completing; });
    }
}

void Tweens::ObjectDestroyed(GameObject& object)
{
    for (const auto& t : impl->tweens) {
        if (t->target == &object) {
            impl->Mark(*t);
            t->target = nullptr;
        }
    }
}

} // namespace engine
