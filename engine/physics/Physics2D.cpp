#include "engine/physics/Physics2D.h"

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float GRAVITY = -9.81f;
constexpr float RAYCAST_DEPTH = 10.0f;
constexpr int RAYCAST_PRIORITY = 100;
// Box2D cannot hold a shape without area; a degenerate size becomes this.
constexpr float MIN_EXTENT = 0.001f;

bool Finite(float v) { return std::isfinite(v); }
float OrDefault(float v, float fallback) { return Finite(v) ? v : fallback; }

// A world pose as Box2D sees it; exact comparison tells whether code moved the object.
struct Pose {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    friend bool operator==(const Pose& a, const Pose& b)
    {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.angle == b.angle;
    }
};

Pose PoseOf(const GameObject& object)
{
    const GameObject::WorldFrame frame = object.Frame();
    const Vec3 p = frame.position;
    const float degrees = frame.rotation;
    Pose pose;
    // A non-finite transform would corrupt Box2D's broad phase; such an object stays at the origin.
    if (Finite(p.x) && Finite(p.y)) {
        pose.position.Set(p.x, p.y);
    }
    pose.angle = Finite(degrees) ? degrees * DEG_TO_RAD : 0.0f;
    return pose;
}

b2BodyType ToBox2D(Rigidbody2D::BodyType type)
{
    switch (type) {
    case Rigidbody2D::BodyType::Static:
        return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
        return b2_dynamicBody;
    case Rigidbody2D::BodyType::Kinematic:
        break;
    }
    return b2_kinematicBody;
}

// What a fixture was built from; a change of any part rebuilds it.
struct ShapeSpec {
    bool circle = false;
    Vec2 size;
    float radius = 0.0f;
    Vec2 offset;
    Vec2 scale;
    friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

// A collider's kind, found once: its shape is read again on every change.
struct ShapeSource {
    const Collider2D* collider = nullptr;
    const CircleCollider2D* circle = nullptr;
    const BoxCollider2D* box = nullptr;

    explicit ShapeSource(const Collider2D& c)
        : collider(&c), circle(dynamic_cast<const CircleCollider2D*>(&c)), box(dynamic_cast<const BoxCollider2D*>(&c))
    {
    }
};

inline Vec2 WorldScale(const GameObject& object)
{
    const Vec3 scale = object.LossyScale();
    return {OrDefault(scale.x, 1.0f), OrDefault(scale.y, 1.0f)};
}

// The shape the collider asks for, at the object's world scale `scale`.
ShapeSpec SpecOf(const ShapeSource& source, Vec2 scale)
{
    const Collider2D& collider = *source.collider;
    ShapeSpec spec;
    spec.scale = scale;
    spec.offset = {OrDefault(collider.Offset().x, 0.0f), OrDefault(collider.Offset().y, 0.0f)};
    if (source.circle != nullptr) {
        spec.circle = true;
        spec.radius = OrDefault(source.circle->Radius(), 0.5f);
    } else if (source.box != nullptr) {
        spec.size = {OrDefault(source.box->Size().x, 1.0f), OrDefault(source.box->Size().y, 1.0f)};
    } else {
        spec.size = {1.0f, 1.0f};
    }
    return spec;
}

b2Filter FilterOf(const Collider2D& collider)
{
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(static_cast<unsigned>(collider.CategoryBits()) & 0xFFFFU);
    filter.maskBits = static_cast<uint16>(static_cast<unsigned>(collider.MaskBits()) & 0xFFFFU);
    return filter;
}

// Inline, so that a caller keeps the box in registers: one returned in two
// halves was put together on the stack, and the load waited on the stores.
inline b2AABB ShapeBounds(const b2Shape& shape, const b2Transform& xf)
{
    b2AABB box;
    if (shape.m_type == b2Shape::e_circle) {
        // b2CircleShape::ComputeAABB's own arithmetic, without a call into the
        // library for every flying plane every step (the same bits).
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 p = xf.p + b2Mul(xf.q, circle.m_p);
        box.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
        box.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
        return box;
    }
    shape.ComputeAABB(&box, xf, 0);
    return box;
}

// b2TestOverlap of two boxes, by comparisons alone: the same answer, as a
// difference of two floats is positive exactly when the first is larger.
bool BoxesMeet(const b2AABB& a, const b2AABB& b)
{
    return !(b.lowerBound.x > a.upperBound.x || b.lowerBound.y > a.upperBound.y || a.lowerBound.x > b.upperBound.x ||
             a.lowerBound.y > b.upperBound.y);
}

// Whether `mover`, travelling in a straight line from `from` to `to`, touches `still`.
bool SweepHits(const b2Shape& mover, const b2Transform& from, const b2Transform& to, const b2Shape& still,
               const b2Transform& stillXf)
{
    b2ShapeCastInput input;
    input.proxyA.Set(&still, 0);
    input.proxyB.Set(&mover, 0);
    input.transformA = stillXf;
    input.transformB = from;
    input.translationB = to.p - from.p;
    b2ShapeCastOutput output;
    return b2ShapeCast(&output, &input) && output.lambda <= 1.0f;
}

} // namespace

struct Physics2D::Impl {
    struct Entry;
    // One Box2D body: a rigidbody's, or the static body of a collider without one.
    struct Body {
        std::vector<Entry*> entries; // its colliders' entries
        b2Body* body = nullptr;
        GameObject* object = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        Pose synced;           // the object's pose when last copied in or out
        std::uint64_t syncedStamp = 0; // the object's transform stamp then
        b2Transform xf;        // where Box2D has it, or would have it if it were told (see `stale`)
        b2BodyType type = b2_staticBody; // as Box2D has it (only this class sets it)
        // The angle `xf.q` was made from, bit for bit, when it was: a body
        // that did not turn keeps its rotation without a sine and cosine.
        std::uint32_t angleBits = 0;
        bool angleKnown = false;
        b2Transform previous;  // where the body stood before this step's copy-in
        b2Transform placed;    // where the copy-in left it, to see what the step moved
        bool fresh = true;     // not stepped yet: no sweep from where it was created
        bool stale = false;    // moved while nothing needed Box2D's broad phase: `xf` not yet given to it
        bool swept = false;    // a kinematic body that code moved since the last step
        // The rigidbody's mass as it was when last applied, bit for bit
        // (a check of the bits every step; the mass is worked out on a change).
        std::uint32_t massBits = 0;
        // Box2D may hold a velocity for it: one was set, or it was dynamic
        // (a body only tweened never has one, and its Box2D body is not read).
        bool mayHaveVelocity = false;
    };
    struct Entry {
        explicit Entry(Collider2D& c) : collider(&c), object(&c.Object()), source(c) {}
        Collider2D* collider = nullptr;
        // The collider's object, for life; kept here so that the check every
        // step reads the object without waiting on the collider first.
        const GameObject* object = nullptr;
        ShapeSource source;
        std::uint64_t serial = 0;
        Body* body = nullptr;
        bool ownsBody = false;
        b2Fixture* fixture = nullptr;
        ShapeSpec built;
        // The object's world scale and its transform stamp when it was read.
        Vec2 scale;
        std::uint64_t scaleStamp = 0;
        // The collider's revision when its fields were last read.
        std::uint64_t seenRevision = 0;
        // `tight` with a margin: a box it could touch meets this one, even
        // where the last bit of a rounding would keep the bare boxes apart.
        b2AABB reach;
        // What a kinematic collider covers this step (see Cover).
        b2AABB bounds;
        // The shape's own box where its body stands (`xf`), and where it stood
        // before this step's copy-in (`previous`): kept, not worked out again.
        b2AABB tight;
        b2AABB tightBefore;
    };
    // Two touching colliders, by serial (a < b); whether it counts as a trigger
    // is fixed when the touch begins, so enter and exit always match.
    struct Pair {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool trigger = false;
        [[nodiscard]] bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
        [[nodiscard]] bool Before(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };

    explicit Impl(World& w) : world(w), box2d(b2Vec2(0.0f, 0.0f)) {}

    World& world;
    b2World box2d;
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<Entry>> entries; // in order of registration
    std::unordered_map<const Collider2D*, Entry*> byCollider;
    std::unordered_map<std::uint64_t, Entry*> bySerial;
    std::vector<Pair> touching;
    std::vector<Pair> now; // this step's touches, kept to save an allocation a step
    std::uint64_t nextSerial = 0;

    Body* FindBody(const Rigidbody2D& rigidbody) const
    {
        for (const auto& b : bodies) {
            if (b->rigidbody == &rigidbody) {
                return b.get();
            }
        }
        return nullptr;
    }

    Body& NewBody(GameObject& object, Rigidbody2D* rigidbody)
    {
        const Pose pose = PoseOf(object);
        b2BodyDef def;
        def.type = rigidbody != nullptr ? ToBox2D(rigidbody->bodyType) : b2_staticBody;
        def.position = pose.position;
        def.angle = pose.angle;
        auto body = std::make_unique<Body>();
        body->body = box2d.CreateBody(&def);
        body->type = def.type;
        body->object = &object;
        body->rigidbody = rigidbody;
        body->synced = pose;
        body->syncedStamp = object.TransformStamp();
        body->xf = body->body->GetTransform();
        body->previous = body->xf;
        Body& ref = *body;
        bodies.push_back(std::move(body));
        return ref;
    }

    void FreeBody(Body& body)
    {
        box2d.DestroyBody(body.body);
        std::erase_if(bodies, [&body](const std::unique_ptr<Body>& b) { return b.get() == &body; });
    }

    // Give Box2D the pose a body was moved to while its broad phase was not needed.
    static void Tell(Body& body)
    {
        if (body.stale) {
            body.stale = false;
            body.body->SetTransform(body.synced.position, body.synced.angle);
            body.body->SetAwake(true);
        }
    }

    // The shape's box where it stands now, and that box with a margin.
    static void Place(Entry& entry, const b2Transform& at)
    {
        const b2AABB tight = ShapeBounds(*entry.fixture->GetShape(), at);
        const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
        entry.tight = tight;
        entry.reach.lowerBound = tight.lowerBound - margin;
        entry.reach.upperBound = tight.upperBound + margin;
    }

    static void Place(const Body& body, const b2Transform& at)
    {
        for (Entry* entry : body.entries) {
            Place(*entry, at);
        }
    }

    void BuildFixture(Entry& entry)
    {
        if (entry.fixture != nullptr) {
            entry.body->body->DestroyFixture(entry.fixture);
        }
        const ShapeSpec spec = SpecOf(entry.source, ScaleOf(entry));
        const b2Vec2 center(spec.offset.x * spec.scale.x, spec.offset.y * spec.scale.y);
        b2FixtureDef def;
        def.isSensor = entry.collider->IsTrigger();
        def.filter = FilterOf(*entry.collider);
        def.density = 1.0f;
        def.userData.pointer = static_cast<uintptr_t>(entry.serial);
        b2PolygonShape box;
        b2CircleShape circle;
        if (spec.circle) {
            const float axis = std::max(std::fabs(spec.scale.x), std::fabs(spec.scale.y));
            circle.m_radius = std::max(std::fabs(spec.radius) * axis, MIN_EXTENT);
            circle.m_p = center;
            def.shape = &circle;
        } else {
            const float hx = std::max(std::fabs(spec.size.x * spec.scale.x) * 0.5f, MIN_EXTENT);
            const float hy = std::max(std::fabs(spec.size.y * spec.scale.y) * 0.5f, MIN_EXTENT);
            box.SetAsBox(hx, hy, center, 0.0f);
            def.shape = &box;
        }
        Tell(*entry.body);
        entry.fixture = entry.body->body->CreateFixture(&def);
        Place(entry, entry.body->xf);
        entry.tightBefore = entry.tight;
        entry.built = spec;
        entry.seenRevision = entry.collider->Revision();
        ++membership;
        entry.collider->fixture = entry.fixture;
        UpdateMass(*entry.body);
    }

    static float WantedMass(const Rigidbody2D& rb) { return Finite(rb.mass) && rb.mass > 0.0f ? rb.mass : 1.0f; }

    // The rigidbody's mass replaces what Box2D derives from the shapes' area.
    static void UpdateMass(Body& body)
    {
        if (body.rigidbody == nullptr) {
            return;
        }
        const float wanted = WantedMass(*body.rigidbody);
        body.massBits = std::bit_cast<std::uint32_t>(body.rigidbody->mass);
        if (body.type != b2_dynamicBody) {
            return;
        }
        body.body->ResetMassData();
        b2MassData data;
        body.body->GetMassData(&data);
        if (data.mass > 0.0f) {
            data.I *= wanted / data.mass;
        }
        data.mass = wanted;
        body.body->SetMassData(&data);
    }

    void Attach(Entry& entry, Body& body, bool owns)
    {
        if (entry.fixture != nullptr) {
            Body* old = entry.body;
            std::erase(old->entries, &entry);
            old->body->DestroyFixture(entry.fixture);
            entry.fixture = nullptr;
            if (entry.ownsBody) {
                FreeBody(*old);
            } else {
                UpdateMass(*old);
            }
        }
        entry.body = &body;
        entry.ownsBody = owns;
        body.entries.push_back(&entry);
        BuildFixture(entry);
    }

    void Forget(Entry& entry)
    {
        ++membership;
        entry.collider->fixture = nullptr;
        byCollider.erase(entry.collider);
        bySerial.erase(entry.serial);
        std::erase_if(entries, [&entry](const std::unique_ptr<Entry>& e) { return e.get() == &entry; });
    }

    void Remove(Entry& entry)
    {
        Body* body = entry.body;
        std::erase(body->entries, &entry);
        body->body->DestroyFixture(entry.fixture);
        if (entry.ownsBody) {
            FreeBody(*body);
        } else {
            UpdateMass(*body);
        }
        Forget(entry);
    }

    [[nodiscard]] Entry* Live(std::uint64_t serial) const
    {
        const auto it = bySerial.find(serial);
        return it == bySerial.end() ? nullptr : it->second;
    }

    static std::uint64_t SerialOf(const b2Fixture& fixture)
    {
        return static_cast<std::uint64_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    }

    // The world scale is worked out up the hierarchy: only again once the transform changed.
    static Vec2 ScaleOf(Entry& entry)
    {
        const GameObject& object = *entry.object;
        const std::uint64_t stamp = object.TransformStamp();
        if (stamp != entry.scaleStamp) {
            entry.scaleStamp = stamp;
            entry.scale = WorldScale(object);
        }
        return entry.scale;
    }

    // Fields are often set after AddComponent woke the collider: catch up.
    // Most steps neither a field nor the transform changed, which the
    // collider's revision and the object's stamp tell; a moving object's
    // scale is compared on its own. Kept inline for that.
    void SyncShape(Entry& entry)
    {
        const bool fieldsSeen = entry.collider->Revision() == entry.seenRevision;
        if (fieldsSeen && entry.object->TransformStamp() == entry.scaleStamp) {
            return;
        }
        const Vec2 before = entry.scale;
        const Vec2 scale = ScaleOf(entry);
        if (fieldsSeen && std::bit_cast<std::uint64_t>(scale) == std::bit_cast<std::uint64_t>(before)) {
            return;
        }
        entry.seenRevision = entry.collider->Revision();
        Resync(entry);
    }

    // A field was set or the scale changed: rebuild what no longer matches.
    void Resync(Entry& entry)
    {
        if (!(SpecOf(entry.source, entry.scale) == entry.built)) {
            BuildFixture(entry);
            return;
        }
        if (entry.fixture->IsSensor() != entry.collider->IsTrigger()) {
            entry.fixture->SetSensor(entry.collider->IsTrigger());
        }
        const b2Filter wanted = FilterOf(*entry.collider);
        const b2Filter& has = entry.fixture->GetFilterData();
        if (has.categoryBits != wanted.categoryBits || has.maskBits != wanted.maskBits) {
            entry.fixture->SetFilterData(wanted);
            ++membership;
        }
    }

    void SyncShapes()
    {
        for (const auto& entry : entries) {
            SyncShape(*entry);
        }
    }

    // Whether this step may have Box2D move a body or make a contact: a
    // dynamic body, or a kinematic one with a velocity, now or once the
    // copy-in has set what is pending.
    [[nodiscard]] bool MightSolve() const
    {
        return std::any_of(bodies.begin(), bodies.end(), [](const std::unique_ptr<Body>& b) {
            if (b->rigidbody == nullptr) {
                return false; // a bare collider's body: static, and still
            }
            if (b->type == b2_dynamicBody) {
                return true;
            }
            if (b->mayHaveVelocity) {
                const b2Body& body = *b->body;
                const b2Vec2& velocity = body.GetLinearVelocity();
                if (velocity.x != 0.0f || velocity.y != 0.0f || body.GetAngularVelocity() != 0.0f) {
                    return true;
                }
            }
            const Rigidbody2D& rb = *b->rigidbody;
            return rb.bodyType == Rigidbody2D::BodyType::Dynamic ||
                   (rb.hasPendingVelocity && (rb.pendingVelocity.x != 0.0f || rb.pendingVelocity.y != 0.0f));
        });
    }

    // Without anything to solve, Box2D's broad phase serves nobody: a moved
    // body is not told (that is most of a step's cost, a tree update per
    // move) until something needs it; the kinematic touches are found on
    // boxes kept here.
    void CopyIn(bool deferring)
    {
        if (!deferring) {
            for (const auto& b : bodies) {
                Tell(*b);
            }
        }
        for (const auto& b : bodies) {
            Body& body = *b;
            if (body.rigidbody == nullptr && body.syncedStamp == body.object->TransformStamp()) {
                // A bare collider's body, static, whose object has not moved:
                // what the rest would set is read for moving bodies only.
                continue;
            }
            b2Body& box = *body.body;
            body.previous = body.xf;
            for (Entry* entry : body.entries) {
                entry->tightBefore = entry->tight;
            }
            body.swept = false;
            if (Rigidbody2D* rb = body.rigidbody) {
                const b2BodyType type = ToBox2D(rb->bodyType);
                if (body.type != type) {
                    Tell(body);
                    box.SetType(type);
                    body.type = type;
                    body.mayHaveVelocity = true; // a dynamic body keeps its velocity as another type
                    ++membership;
                    UpdateMass(body);
                }
                if (std::bit_cast<std::uint32_t>(rb->mass) != body.massBits) {
                    UpdateMass(body);
                }
                // Setting it again as it is would only wake the body, which a kinematic one is below.
                if (box.IsSleepingAllowed() != (type != b2_kinematicBody)) {
                    box.SetSleepingAllowed(type != b2_kinematicBody);
                }
                if (rb->hasPendingPosition) {
                    rb->hasPendingPosition = false;
                    const Vec3 p = body.object->Position();
                    body.object->SetPosition({rb->pendingPosition.x, rb->pendingPosition.y, p.z});
                }
            }
            // Untouched since it was last read: the same pose, not worked out again.
            const std::uint64_t stamp = body.object->TransformStamp();
            const Pose now = stamp == body.syncedStamp ? body.synced : PoseOf(*body.object);
            body.syncedStamp = stamp;
            if (!(now == body.synced)) {
                body.synced = now;
                const auto angleBits = std::bit_cast<std::uint32_t>(now.angle);
                const b2Rot q = body.angleKnown && body.angleBits == angleBits ? body.xf.q : b2Rot(now.angle);
                body.angleBits = angleBits;
                body.angleKnown = true;
                const b2Transform to(now.position, q);
                Place(body, to);
                body.xf = to;
                body.stale = true;
                if (!deferring) {
                    Tell(body);
                }
                body.swept = !body.fresh && body.type == b2_kinematicBody;
            }
            body.placed = body.xf;
            if (body.type == b2_kinematicBody) {
                // Box2D puts a body moved only by SetTransform to sleep, and a
                // sleeping body's contacts stop updating.
                box.SetAwake(true);
            }
            if (Rigidbody2D* rb = body.rigidbody) {
                if (rb->hasPendingVelocity) {
                    rb->hasPendingVelocity = false;
                    if (body.type != b2_staticBody) {
                        box.SetLinearVelocity({rb->pendingVelocity.x, rb->pendingVelocity.y});
                        body.mayHaveVelocity = true;
                    }
                }
                if (body.type == b2_dynamicBody) {
                    b2Vec2 force(rb->pendingForce.x, rb->pendingForce.y);
                    const float scale = OrDefault(rb->gravityScale, 0.0f);
                    force.y += box.GetMass() * GRAVITY * scale;
                    if (force.x != 0.0f || force.y != 0.0f) {
                        box.ApplyForceToCenter(force, rb->pendingForce.x != 0.0f || rb->pendingForce.y != 0.0f);
                    }
                }
                rb->pendingForce = {};
            }
        }
    }

    // Box2D's step reads the system clock for its profile, several times per
    // step and per island. Without a dynamic body, and with every kinematic
    // one still, it would move nothing and make no contact; all it would do
    // is bring the broad phase up to date with the moves, so only that runs.
    // Whether Box2D stepped (and may have moved bodies).
    bool Step(bool deferring)
    {
        if (deferring || !AnythingToSolve()) {
            // Box2D hands out its contact manager as const only; the world is ours to change.
            const_cast<b2ContactManager&>(box2d.GetContactManager()).FindNewContacts();
            return false;
        }
        box2d.Step(Time::FIXED_DELTA_TIME, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        for (const auto& b : bodies) {
            Body& body = *b;
            const b2Transform& xf = body.body->GetTransform();
            if (body.type != b2_staticBody) {
                Place(body, xf);
            }
            body.xf = xf;
            body.angleKnown = false; // Box2D's own rotation
        }
        return true;
    }

    [[nodiscard]] bool AnythingToSolve() const
    {
        return std::any_of(bodies.begin(), bodies.end(), [](const std::unique_ptr<Body>& b) {
            const b2Body& body = *b->body;
            const b2Vec2& velocity = body.GetLinearVelocity();
            return b->type == b2_dynamicBody ||
                   (b->type == b2_kinematicBody &&
                    (velocity.x != 0.0f || velocity.y != 0.0f || body.GetAngularVelocity() != 0.0f));
        });
    }

    void CopyOut(bool stepped)
    {
        for (const auto& b : bodies) {
            Body& body = *b;
            body.fresh = false;
            if (!stepped || body.type == b2_staticBody) {
                continue;
            }
            const b2Transform& xf = body.xf;
            const bool slid = xf.p.x != body.placed.p.x || xf.p.y != body.placed.p.y;
            const bool turned = xf.q.s != body.placed.q.s || xf.q.c != body.placed.q.c;
            if (!slid && !turned) {
                continue; // untouched by the step: keep the object's own numbers
            }
            if (slid) {
                const Vec3 p = body.object->Position();
                body.object->SetPosition({xf.p.x, xf.p.y, p.z});
            }
            if (turned) {
                body.object->SetRotation(xf.q.GetAngle() * RAD_TO_DEG);
            }
            body.synced = PoseOf(*body.object);
            body.syncedStamp = body.object->TransformStamp();
        }
    }

    // The static and kinematic colliders of one filter, in order of
    // registration, and the groups they may touch.
    struct FilterGroup {
        b2Filter filter;
        std::vector<Entry*> movers;
        std::vector<Entry*> stills;
        // The stills of every group whose filter meets this one's, in the
        // order of those groups, in one list for the movers' search.
        std::vector<const Entry*> stillsMet;
    };
    std::vector<FilterGroup> groups;
    std::vector<std::pair<std::size_t, std::size_t>> moversMet; // group pairs (g <= h) with movers whose filters meet
    // Rises whenever a collider comes or goes, gets a new fixture or filter,
    // or its body another type: the groups are made again when it has moved.
    std::uint64_t membership = 0;
    std::uint64_t grouped = ~std::uint64_t{0};

    void Regroup()
    {
        grouped = membership;
        groups.clear();
        for (const auto& e : entries) {
            Entry& entry = *e;
            if (entry.body->type == b2_dynamicBody) {
                continue;
            }
            const b2Filter& filter = entry.fixture->GetFilterData();
            auto group = std::find_if(groups.begin(), groups.end(), [&filter](const FilterGroup& g) {
                return g.filter.categoryBits == filter.categoryBits && g.filter.maskBits == filter.maskBits;
            });
            if (group == groups.end()) {
                group = groups.insert(groups.end(), FilterGroup{filter, {}, {}, {}});
            }
            (entry.body->type == b2_staticBody ? group->stills : group->movers).push_back(&entry);
        }
        moversMet.clear();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t h = 0; h < groups.size(); ++h) {
                if (!Meet(groups[g].filter, groups[h].filter)) {
                    continue;
                }
                auto& met = groups[g].stillsMet;
                met.insert(met.end(), groups[h].stills.begin(), groups[h].stills.end());
                if (h >= g && !groups[g].movers.empty() && !groups[h].movers.empty()) {
                    moversMet.emplace_back(g, h);
                }
            }
        }
    }

    // What a kinematic collider covers this step: where it stands, and if
    // code moved it, every place along the way, at the rotation it had before
    // (as the sweep is tested). Whatever it touches meets this box.
    static void Cover(Entry& mover)
    {
        mover.bounds = mover.tight;
        const Body& body = *mover.body;
        if (!body.swept) {
            return;
        }
        mover.bounds.Combine(mover.tightBefore);
        const b2Shape& shape = *mover.fixture->GetShape();
        const bool turned = body.previous.q.s != body.xf.q.s || body.previous.q.c != body.xf.q.c;
        // A circle about its body's centre covers the same box however it is turned.
        const bool centred = shape.GetType() == b2Shape::e_circle &&
                             static_cast<const b2CircleShape&>(shape).m_p == b2Vec2_zero;
        if (turned && !centred) {
            mover.bounds.Combine(ShapeBounds(shape, b2Transform(body.xf.p, body.previous.q)));
        }
    }

    // Box2D makes no contacts unless one side is dynamic; a kinematic body
    // against static and kinematic ones is tested here, swept along its
    // move so that a fast one cannot pass through a thin trigger unseen. A
    // handful of colliders: a look at each box beats a tree query. Two
    // kinematic colliders are one pair, tested once, with the sweep of each
    // side whose box met the other's. The colliders are kept in groups by
    // filter, so that groups whose filters do not meet are passed over whole.
    void KinematicTouches(std::vector<Pair>& out)
    {
        if (grouped != membership) {
            Regroup();
        }
        for (const FilterGroup& group : groups) {
            for (Entry* mover : group.movers) {
                Cover(*mover);
            }
        }
        for (const FilterGroup& group : groups) {
            for (const Entry* mover : group.movers) {
                for (const Entry* still : group.stillsMet) {
                    if (BoxesMeet(mover->bounds, still->reach) &&
                        (Overlaps(*mover, *still) || SweptInto(*mover, *still))) {
                        out.push_back(MakePair(mover->serial, still->serial,
                                               mover->fixture->IsSensor() || still->fixture->IsSensor()));
                    }
                }
            }
        }
        for (const auto& [g, h] : moversMet) {
            MovingPairs(groups[g].movers, groups[h].movers, g == h, out);
        }
    }

    // Kinematic pairs of one group (`same`) or of two.
    static void MovingPairs(const std::vector<Entry*>& xs, const std::vector<Entry*>& ys, bool same,
                            std::vector<Pair>& out)
    {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            for (std::size_t j = same ? i + 1 : 0; j < ys.size(); ++j) {
                // The one registered first is the pair's first side, as a pair is kept.
                const bool inOrder = xs[i]->serial < ys[j]->serial;
                const Entry& a = inOrder ? *xs[i] : *ys[j];
                const Entry& b = inOrder ? *ys[j] : *xs[i];
                const bool lowFound = BoxesMeet(a.bounds, b.reach);
                const bool highFound = BoxesMeet(b.bounds, a.reach);
                if ((!lowFound && !highFound) || a.body == b.body) {
                    continue;
                }
                if (Overlaps(a, b) || (lowFound && SweptInto(a, b)) || (highFound && SweptInto(b, a))) {
                    out.push_back(Pair{a.serial, b.serial, a.fixture->IsSensor() || b.fixture->IsSensor()});
                }
            }
        }
    }

    // Whether the two may touch at all, as Box2D's own filter decides it.
    static bool Meet(const b2Filter& x, const b2Filter& y)
    {
        return (x.maskBits & y.categoryBits) != 0 && (y.maskBits & x.categoryBits) != 0;
    }

    static bool Overlaps(const Entry& a, const Entry& b)
    {
        return b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, a.body->xf, b.body->xf);
    }

    // Whether the kinematic collider, moved by code since the last step, crossed `still` on the way.
    static bool SweptInto(const Entry& mover, const Entry& still)
    {
        const Body& body = *mover.body;
        return body.swept &&
               SweepHits(*mover.fixture->GetShape(), body.previous, body.xf, *still.fixture->GetShape(), still.body->xf);
    }

    static Pair MakePair(std::uint64_t x, std::uint64_t y, bool trigger)
    {
        return x < y ? Pair{x, y, trigger} : Pair{y, x, trigger};
    }

    // Into `now`, which was emptied.
    void CurrentTouches()
    {
        for (b2Contact* c = box2d.GetContactList(); c != nullptr; c = c->GetNext()) {
            if (c->IsTouching()) {
                now.push_back(MakePair(SerialOf(*c->GetFixtureA()), SerialOf(*c->GetFixtureB()),
                                       c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()));
            }
        }
        KinematicTouches(now);
        // An object's own children are part of it, as if on its body.
        std::erase_if(now, [this](const Pair& p) {
            const GameObject& x = Live(p.a)->collider->Object();
            const GameObject& y = Live(p.b)->collider->Object();
            return x.IsDescendantOf(y) || y.IsDescendantOf(x);
        });
        std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.Before(y); });
        now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }), now.end());
    }

    enum class Contact { Enter, Exit };

    // Every live component of `self`'s object hears about `other`. Each call
    // is checked afresh: an earlier one may have removed either collider.
    void Send(std::uint64_t selfSerial, std::uint64_t otherSerial, bool trigger, Contact kind)
    {
        Entry* self = Live(selfSerial);
        if (self == nullptr || Live(otherSerial) == nullptr) {
            return;
        }
        GameObject& object = self->collider->Object();
        std::vector<Component*> listeners;
        for (const auto& c : object.Components()) {
            if (c->IsActiveAndEnabled()) {
                listeners.push_back(c.get());
            }
        }
        for (Component* listener : listeners) {
            Entry* me = Live(selfSerial);
            Entry* other = Live(otherSerial);
            // A collider whose destruction is pending says nothing more, not even enter.
            if (me == nullptr || other == nullptr || !me->collider->IsActiveAndEnabled() ||
                !other->collider->IsActiveAndEnabled()) {
                return;
            }
            const auto& now = object.Components();
            const bool present = std::any_of(now.begin(), now.end(),
                                             [listener](const std::unique_ptr<Component>& c) { return c.get() == listener; });
            if (!present || !listener->IsActiveAndEnabled()) {
                continue;
            }
            Collider2D& hit = *other->collider;
            if (trigger && kind == Contact::Enter) {
                listener->OnTriggerEnter2D(hit);
            } else if (trigger) {
                listener->OnTriggerExit2D(hit);
            } else if (kind == Contact::Enter) {
                listener->OnCollisionEnter2D(hit);
            } else {
                listener->OnCollisionExit2D(hit);
            }
        }
    }

    void Dispatch()
    {
        now.clear();
        CurrentTouches();
        std::vector<Pair> exits;
        std::vector<Pair> enters;
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < touching.size() || j < now.size()) {
            if (j == now.size() || (i < touching.size() && touching[i].Before(now[j]))) {
                exits.push_back(touching[i++]);
            } else if (i == touching.size() || now[j].Before(touching[i])) {
                enters.push_back(now[j++]);
            } else {
                now[j++].trigger = touching[i++].trigger; // a touch keeps the kind it began with
            }
        }
        std::swap(touching, now);
        for (const Pair& p : exits) {
            Send(p.a, p.b, p.trigger, Contact::Exit);
            Send(p.b, p.a, p.trigger, Contact::Exit);
        }
        for (const Pair& p : enters) {
            Send(p.a, p.b, p.trigger, Contact::Enter);
            Send(p.b, p.a, p.trigger, Contact::Enter);
        }
    }
};

Physics2D::Physics2D(World& world) : impl(std::make_unique<Impl>(world))
{
    world.GetInput().AddRaycaster(*this, RAYCAST_PRIORITY);
}

Physics2D::~Physics2D()
{
    impl->world.GetInput().RemoveRaycaster(*this);
    for (const auto& entry : impl->entries) {
        entry->collider->fixture = nullptr;
    }
    for (const auto& body : impl->bodies) {
        if (body->rigidbody != nullptr) {
            body->rigidbody->body = nullptr;
        }
    }
}

void Physics2D::AddCollider(Collider2D& collider)
{
    if (impl->byCollider.contains(&collider)) {
        return;
    }
    auto entry = std::make_unique<Impl::Entry>(collider);
    entry->serial = ++impl->nextSerial;
    Impl::Entry& ref = *entry;
    impl->entries.push_back(std::move(entry));
    impl->byCollider[&collider] = &ref;
    impl->bySerial[ref.serial] = &ref;

    Impl::Body* body = nullptr;
    if (const auto* rb = collider.Object().GetComponent<Rigidbody2D>()) {
        body = impl->FindBody(*rb);
    }
    if (body != nullptr) {
        impl->Attach(ref, *body, false);
    } else {
        impl->Attach(ref, impl->NewBody(collider.Object(), nullptr), true);
    }
}

void Physics2D::RemoveCollider(Collider2D& collider)
{
    const auto it = impl->byCollider.find(&collider);
    if (it != impl->byCollider.end()) {
        impl->Remove(*it->second);
    }
}

void Physics2D::AddBody(Rigidbody2D& rigidbody)
{
    if (impl->FindBody(rigidbody) != nullptr) {
        return;
    }
    Impl::Body& body = impl->NewBody(rigidbody.Object(), &rigidbody);
    rigidbody.body = body.body;
    for (const auto& entry : impl->entries) {
        if (entry->ownsBody && &entry->collider->Object() == &rigidbody.Object()) {
            impl->Attach(*entry, body, false);
        }
    }
    Impl::UpdateMass(body);
}

void Physics2D::RemoveBody(Rigidbody2D& rigidbody)
{
    Impl::Body* body = impl->FindBody(rigidbody);
    if (body == nullptr) {
        return;
    }
    // The colliders stay enabled: they fall back to static bodies of their own.
    for (const auto& entry : impl->entries) {
        if (entry->body == body) {
            impl->Attach(*entry, impl->NewBody(*body->object, nullptr), true);
        }
    }
    rigidbody.body = nullptr;
    impl->FreeBody(*body);
}

void Physics2D::ObjectDestroyed(GameObject& object)
{
    // Disable hooks normally removed everything already; nothing may outlive its object.
    std::vector<Impl::Entry*> stale;
    for (const auto& entry : impl->entries) {
        if (&entry->collider->Object() == &object || entry->body->object == &object) {
            stale.push_back(entry.get());
        }
    }
    for (auto* entry : stale) {
        impl->Remove(*entry);
    }
    std::vector<Impl::Body*> bodies;
    for (const auto& body : impl->bodies) {
        if (body->object == &object) {
            bodies.push_back(body.get());
        }
    }
    for (auto* body : bodies) {
        if (body->rigidbody != nullptr) {
            body->rigidbody->body = nullptr;
        }
        impl->FreeBody(*body);
    }
}

void Physics2D::FixedStep()
{
    impl->SyncShapes();
    const bool deferring = !impl->MightSolve();
    impl->CopyIn(deferring);
    const bool stepped = impl->Step(deferring);
    impl->CopyOut(stepped);
    impl->Dispatch();
}

bool Physics2D::Contains(const Collider2D& collider, Vec2 worldPoint) const
{
    const auto it = impl->byCollider.find(&collider);
    if (it == impl->byCollider.end() || !std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y)) {
        return false;
    }
    Impl::Entry& entry = *it->second;
    impl->SyncShape(entry);
    // The object may have moved since the last step (a drag): test where it is now.
    const Pose pose = PoseOf(collider.Object());
    const b2Transform xf(pose.position, b2Rot(pose.angle));
    return entry.fixture->GetShape()->TestPoint(xf, b2Vec2(worldPoint.x, worldPoint.y));
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 worldPoint) const
{
    std::vector<Collider2D*> hits;
    for (const auto& entry : impl->entries) {
        if (entry->collider->IsActiveAndEnabled() && Contains(*entry->collider, worldPoint)) {
            hits.push_back(entry->collider);
        }
    }
    if (hits.size() < 2) {
        return hits;
    }
    // Topmost = the object created last; on one object, the component added last.
    const auto& objects = impl->world.Objects();
    auto rank = [&objects](const Collider2D* c) {
        const GameObject* object = &c->Object();
        const auto o = std::find_if(objects.begin(), objects.end(),
                                    [object](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
        const auto& components = object->Components();
        const auto k = std::find_if(components.begin(), components.end(),
                                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        return std::pair{o - objects.begin(), k - components.begin()};
    };
    std::vector<std::pair<std::pair<std::ptrdiff_t, std::ptrdiff_t>, Collider2D*>> ranked;
    ranked.reserve(hits.size());
    for (auto* hit : hits) {
        ranked.emplace_back(rank(hit), hit);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        hits[i] = ranked[i].second;
    }
    return hits;
}

GameObject* Physics2D::Raycast(Vec2 screenPosition)
{
    const Camera* camera = Camera::Main(impl->world);
    if (camera == nullptr) {
        return nullptr;
    }
    const Vec3 point = camera->ScreenToWorld(screenPosition, RAYCAST_DEPTH);
    const auto hits = OverlapPoint(point.XY());
    return hits.empty() ? nullptr : &hits.front()->Object();
}

} // namespace engine
