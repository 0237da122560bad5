/*
 * Runs tweens that take floats, vectors and transforms from a start value to an end value over
 * time. The makers take a free slot through Make and return a handle; a step then leads the
 * running slots of its clock through Begin, Advance and Apply until Finish ends them. Slots live
 * in fixed chunks and handles carry a generation, so a stale handle finds nothing. Callbacks may
 * kill or make tweens, so _busy holds back recycling while they run, and code that has called out
 * checks Alive before it goes on with the tween.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

#include <cmath>
#include <utility>

namespace engine::tween {

// Decides what Object points to and how From and To are read. Begin reads the start value by kind
// and Apply writes the result by kind, so a new kind needs a case in both switches.
enum class TweenManager::Kind : std::uint8_t {
    FloatRef,
    Vec2Ref,
    Vec3Ref,
    FloatFn,
    Vec2Fn,
    Vec3Fn,
    Move,
    LocalMove,
    MoveY,
    LocalMoveY,
    LocalRotate,
    LocalRotateBy,
    Scale,
    AnchorMove,
};

namespace {

// Make turns Free into Running, Finish turns Running into Ended, and Recycle turns Ended back into
// Free. Ended slots stay in _running until then.
enum class SlotState : std::uint8_t { Free, Running, Ended };

// Rotations share the vec4 fields From and To, with w last.
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

glm::quat ToQuat(const glm::vec4& v) {
    // glm's constructor takes w first, unlike the vec4 layout.
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Holds off slot recycling while callbacks may be on the stack, also if one of them throws.
class BusyScope {
public:
    explicit BusyScope(int& busy)
        : _busy(busy) {
        ++_busy;
    }
    ~BusyScope() { --_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& _busy;
};

// NaN, infinite and negative frame times count as 0; the step itself still runs.
float SafeDelta(float delta) {
    return std::isfinite(delta) && delta > 0.0f ? delta : 0.0f;
}

} // namespace

// All the state of one tween. Slots are reused, so Make resets the plain fields and Recycle clears
// the callbacks; a new field must be reset in one of them.
struct TweenManager::Slot {
    // Starts at 1 so that a default handle (generation 0) never names a live tween.
    std::uint32_t Generation = 1;
    SlotState State = SlotState::Free;
    Kind TweenKind = Kind::FloatRef;
    Ease TweenEase = Ease::OutQuad;
    LoopType Loop = LoopType::Restart;
    bool Manual = false;
    bool Started = false;
    bool Paused = false;
    bool Relative = false;
    bool HasStart = false; // the start value was given, not read when the tween starts
    int Loops = 1;         // -1: forever
    float Duration = 0.0f;
    float Delay = 0.0f;
    double Elapsed = 0.0; // delay included; double so endless loops keep their precision
    std::uint64_t MadeInStep = 0;
    const void* Target = nullptr;
    void* Object = nullptr; // the float, vector or transform written to
    // The meaning follows TweenKind: a scalar sits in x, even for the Y moves, a quaternion fills
    // all four, and LocalRotateBy keeps its axis in To.xyz and its degrees in To.w.
    glm::vec4 From{0.0f};
    glm::vec4 To{0.0f};
    std::function<float()> GetFloat;
    std::function<void(float)> SetFloat;
    std::function<void(glm::vec2)> SetVec2;
    std::function<void(glm::vec3)> SetVec3;
    std::function<void()> StartCallback;
    std::function<void()> UpdateCallback;
    std::function<void()> CompleteCallback;
    std::function<void()> KillCallback;

    bool Alive(std::uint32_t generation) const {
        return Generation == generation && State == SlotState::Running;
    }
};

TweenManager::TweenManager() {
    Grow();
}

// Defined here because deleting the chunks needs the full Slot type. Tweens still running are
// dropped without their OnKill callbacks.
TweenManager::~TweenManager() = default;

// Growing adds a chunk and leaves the others in place, so a Slot reference stays valid while
// callbacks make tweens.
TweenManager::Slot& TweenManager::At(std::uint32_t index) const {
    return _chunks[index / ChunkSize][index % ChunkSize];
}

TweenManager::Slot* TweenManager::Find(const Tween& handle) const {
    if (handle._manager != this || handle._index >= PoolSize()) {
        return nullptr;
    }
    Slot& slot = At(handle._index);
    return slot.Alive(handle._generation) ? &slot : nullptr;
}

void TweenManager::Grow() {
    const auto first = static_cast<std::uint32_t>(PoolSize());
    _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
    _running.reserve(PoolSize());
    _free.reserve(PoolSize());
    // Lowest index on top, so the pool fills from the front.
    for (std::uint32_t i = ChunkSize; i-- > 0;) {
        _free.push_back(first + i);
    }
}

// Compacts _running in place, keeping its order, and returns ended slots to _free. It does nothing
// while callbacks may be running, because it would destroy their functions and shift the indexes
// that Step and the kill loops walk.
void TweenManager::Recycle() {
    if (_busy > 0 || _endedCount == 0) {
        return;
    }
    std::size_t kept = 0;
    for (const std::uint32_t index : _running) {
        Slot& slot = At(index);
        if (slot.State == SlotState::Ended) {
            // Frees whatever the callbacks captured; until this point an ended tween still holds
            // it.
            slot.GetFloat = nullptr;
            slot.SetFloat = nullptr;
            slot.SetVec2 = nullptr;
            slot.SetVec3 = nullptr;
            slot.StartCallback = nullptr;
            slot.UpdateCallback = nullptr;
            slot.CompleteCallback = nullptr;
            slot.KillCallback = nullptr;
            slot.State = SlotState::Free;
            _free.push_back(index);
        } else {
            _running[kept++] = index;
        }
    }
    _running.resize(kept);
    _endedCount = 0;
}

// Takes a slot for a new tween and sets its defaults. Ended slots are recycled here only when none
// is free; inside a callback that is refused, and the pool grows instead. The generation is left
// as it stands, which keeps old handles to the slot dead.
Tween TweenManager::Make(Kind kind, void* object, const void* target, float duration) {
    if (_free.empty()) {
        Recycle();
    }
    if (_free.empty()) {
        Grow();
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Slot& slot = At(index);
    slot.State = SlotState::Running;
    slot.TweenKind = kind;
    slot.TweenEase = _defaultEase;
    slot.Loop = LoopType::Restart;
    slot.Manual = _defaultManual;
    slot.Started = false;
    slot.Paused = false;
    slot.Relative = false;
    slot.HasStart = false;
    slot.Loops = 1;
    slot.Duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    slot.Delay = 0.0f;
    slot.Elapsed = 0.0;
    slot.MadeInStep = _stepNumber;
    slot.Target = target;
    slot.Object = object;
    slot.From = glm::vec4(0.0f);
    slot.To = glm::vec4(0.0f);
    _running.push_back(index);
    ++_activeCount;
    return Tween(this, index, slot.Generation);
}

// ---- Makers ---------------------------------------------------------------------------------

Tween TweenManager::To(float& value, float end, float duration) {
    Tween tween = Make(Kind::FloatRef, &value, &value, duration);
    At(tween._index).To.x = end;
    return tween;
}

Tween TweenManager::To(glm::vec2& value, const glm::vec2& end, float duration) {
    Tween tween = Make(Kind::Vec2Ref, &value, &value, duration);
    At(tween._index).To = glm::vec4(end, 0.0f, 0.0f);
    return tween;
}

Tween TweenManager::To(glm::vec3& value, const glm::vec3& end, float duration) {
    Tween tween = Make(Kind::Vec3Ref, &value, &value, duration);
    At(tween._index).To = glm::vec4(end, 0.0f);
    return tween;
}

// Has no target until SetTarget is called, so the calls by target don't reach it. Without a getter
// it starts from 0.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    Tween tween = Make(Kind::FloatFn, nullptr, nullptr, duration);
    Slot& slot = At(tween._index);
    slot.GetFloat = std::move(getter);
    slot.SetFloat = std::move(setter);
    slot.To.x = end;
    return tween;
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
    Tween tween = Make(Kind::FloatFn, nullptr, nullptr, duration);
    Slot& slot = At(tween._index);
    slot.SetFloat = std::move(setter);
    slot.HasStart = true;
    slot.From.x = from;
    slot.To.x = to;
    return tween;
}

Tween TweenManager::Value(const glm::vec2& from, const glm::vec2& to, float duration,
                          std::function<void(glm::vec2)> setter) {
    Tween tween = Make(Kind::Vec2Fn, nullptr, nullptr, duration);
    Slot& slot = At(tween._index);
    slot.SetVec2 = std::move(setter);
    slot.HasStart = true;
    slot.From = glm::vec4(from, 0.0f, 0.0f);
    slot.To = glm::vec4(to, 0.0f, 0.0f);
    return tween;
}

Tween TweenManager::Value(const glm::vec3& from, const glm::vec3& to, float duration,
                          std::function<void(glm::vec3)> setter) {
    Tween tween = Make(Kind::Vec3Fn, nullptr, nullptr, duration);
    Slot& slot = At(tween._index);
    slot.SetVec3 = std::move(setter);
    slot.HasStart = true;
    slot.From = glm::vec4(from, 0.0f);
    slot.To = glm::vec4(to, 0.0f);
    return tween;
}

Tween TweenManager::Move(core::Transform& transform, const glm::vec3& end, float duration) {
    Tween tween = Make(Kind::Move, &transform, &transform, duration);
    At(tween._index).To = glm::vec4(end, 0.0f);
    return tween;
}

Tween TweenManager::LocalMove(core::Transform& transform, const glm::vec3& end, float duration) {
    Tween tween = Make(Kind::LocalMove, &transform, &transform, duration);
    At(tween._index).To = glm::vec4(end, 0.0f);
    return tween;
}

Tween TweenManager::MoveY(core::Transform& transform, float endY, float duration) {
    Tween tween = Make(Kind::MoveY, &transform, &transform, duration);
    At(tween._index).To.x = endY;
    return tween;
}

Tween TweenManager::LocalMoveY(core::Transform& transform, float endY, float duration) {
    Tween tween = Make(Kind::LocalMoveY, &transform, &transform, duration);
    At(tween._index).To.x = endY;
    return tween;
}

Tween TweenManager::LocalRotate(core::Transform& transform, const glm::quat& end, float duration) {
    Tween tween = Make(Kind::LocalRotate, &transform, &transform, duration);
    At(tween._index).To = FromQuat(glm::normalize(end));
    return tween;
}

// Keeps the angle as a number rather than an end rotation, so a turn of 720 degrees runs twice
// round, where slerp between equal rotations would not move.
Tween TweenManager::LocalRotateBy(core::Transform& transform, const glm::vec3& axis, float degrees,
                                  float duration) {
    Tween tween = Make(Kind::LocalRotateBy, &transform, &transform, duration);
    const float length = glm::length(axis);
    // A zero axis has no direction, so it falls back to the Y axis instead of dividing by 0.
    const glm::vec3 unit = length > 0.0f ? axis / length : glm::vec3(0.0f, 1.0f, 0.0f);
    At(tween._index).To = glm::vec4(unit, degrees);
    return tween;
}

Tween TweenManager::Scale(core::Transform& transform, const glm::vec3& end, float duration) {
    Tween tween = Make(Kind::Scale, &transform, &transform, duration);
    At(tween._index).To = glm::vec4(end, 0.0f);
    return tween;
}

Tween TweenManager::AnchorMove(core::RectTransform& rect, const glm::vec2& end, float duration) {
    Tween tween = Make(Kind::AnchorMove, &rect, &rect, duration);
    At(tween._index).To = glm::vec4(end, 0.0f, 0.0f);
    return tween;
}

// To makes the float's address the target; SetTarget replaces it with the given object, which is
// then what the calls by target must be given.
Tween TweenManager::Alpha(const void* target, float& alpha, float end, float duration) {
    return To(alpha, end, duration).SetTarget(target);
}

Tween TweenManager::Alpha(const void* target, std::function<float()> getter,
                          std::function<void(float)> setter, float end, float duration) {
    return To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

Tween TweenManager::Volume(const void* target, float& volume, float end, float duration) {
    return To(volume, end, duration).SetTarget(target);
}

Tween TweenManager::Volume(const void* target, std::function<float()> getter,
                           std::function<void(float)> setter, float end, float duration) {
    return To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

// ---- Stepping -------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime) {
    Step(false, SafeDelta(deltaTime));
}

void TweenManager::ManualUpdate() {
    Step(true, _manualTimeStep);
}

void TweenManager::SetManualTimeStep(float seconds) {
    if (!(std::isfinite(seconds) && seconds > 0.0f)) {
        io::Log::Warning(
            "TweenManager: the manual time step must be a positive number of seconds; kept the old one.");
        return;
    }
    _manualTimeStep = seconds;
}

// Advances the tweens of one clock, manual or frame, by deltaTime. The elapsed time of a started
// tween is turned into a loop count and a fraction of the current loop, which Advance eases and
// writes.
void TweenManager::Step(bool manual, float deltaTime) {
    if (_busy > 0) {
        io::Log::Error("TweenManager: a step was started from inside a tween callback and is ignored.");
        return;
    }
    // Must come before BusyScope, which would make Recycle return at once.
    Recycle();
    ++_stepNumber;
    BusyScope busy(_busy);
    // Tweens made by callbacks are appended and belong to the next step.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = At(_running[i]);
        if (slot.State != SlotState::Running || slot.Manual != manual || slot.Paused ||
            slot.MadeInStep == _stepNumber) {
            continue;
        }
        const std::uint32_t generation = slot.Generation;
        slot.Elapsed += deltaTime;
        if (!slot.Started) {
            // Time past the delay isn't lost: with a delay of 1 and 1.25 elapsed, play starts at
            // 0.25.
            if (slot.Elapsed < slot.Delay) {
                continue;
            }
            if (!Begin(slot, generation)) {
                continue;
            }
        }
        const double play = slot.Elapsed - slot.Delay;
        // Without a duration the division below is skipped, and the tween ends on this step even
        // with endless loops.
        bool finished = slot.Duration <= 0.0f;
        double fraction = 1.0;
        if (!finished) {
            const double cycles = play / slot.Duration;
            // Compares with the whole play count, so one long step can finish several loops at
            // once: 3 loops of 0.5 s end at 1.5 s of play.
            if (slot.Loops >= 0 && cycles >= slot.Loops) {
                finished = true;
            } else {
                const double whole = std::floor(cycles);
                // A yoyo at 1.25 cycles is on its way back: whole is 1 and odd, so 0.25 becomes
                // 0.75.
                fraction = cycles - whole;
                if (slot.Loop == LoopType::Yoyo && (static_cast<std::int64_t>(whole) & 1) != 0) {
                    fraction = 1.0 - fraction;
                }
                // The fraction is already taken, and dropping pairs keeps odd loops odd: with a
                // duration of 2, 10 s of play is cycle 5; dropping 8 leaves 2 s, cycle 1.
                if (slot.Loops < 0 && cycles >= 2.0) {
                    // Drop whole out-and-back pairs so an endless tween never grows its clock.
                    slot.Elapsed -= std::floor(cycles / 2.0) * 2.0 * slot.Duration;
                }
            }
        }
        Advance(slot, generation, fraction, finished);
    }
}

// Runs once, on the first step past the delay or when an unstarted tween is killed with
// completion. Returns false if the getter or OnStart ended the tween, and the caller must then
// leave the slot alone.
bool TweenManager::Begin(Slot& slot, std::uint32_t generation) {
    // Only the transform kinds may use this pointer. AnchorMove casts Object back to
    // RectTransform, the type it was stored from.
    auto* transform = static_cast<core::Transform*>(slot.Object);
    if (!slot.HasStart) {
        switch (slot.TweenKind) {
        case Kind::FloatRef:
            slot.From.x = *static_cast<float*>(slot.Object);
            break;
        case Kind::Vec2Ref:
            slot.From = glm::vec4(*static_cast<glm::vec2*>(slot.Object), 0.0f, 0.0f);
            break;
        case Kind::Vec3Ref:
            slot.From = glm::vec4(*static_cast<glm::vec3*>(slot.Object), 0.0f);
            break;
        case Kind::FloatFn:
            if (slot.GetFloat) {
                const float value = slot.GetFloat();
                if (!slot.Alive(generation)) {
                    return false;
                }
                slot.From.x = value;
            }
            break;
        case Kind::Vec2Fn:
        case Kind::Vec3Fn:
            break;
        case Kind::Move:
            slot.From = glm::vec4(transform->Position(), 0.0f);
            break;
        case Kind::LocalMove:
            slot.From = glm::vec4(transform->LocalPosition(), 0.0f);
            break;
        case Kind::MoveY:
            slot.From.x = transform->Position().y;
            break;
        case Kind::LocalMoveY:
            slot.From.x = transform->LocalPosition().y;
            break;
        case Kind::LocalRotate:
        case Kind::LocalRotateBy:
            slot.From = FromQuat(transform->LocalRotation());
            break;
        case Kind::Scale:
            slot.From = glm::vec4(transform->LocalScale(), 0.0f);
            break;
        case Kind::AnchorMove:
            slot.From =
                glm::vec4(static_cast<core::RectTransform*>(slot.Object)->AnchoredPosition(), 0.0f, 0.0f);
            break;
        }
        slot.HasStart = true;
    }
    // Rotations have their own meaning of "by"; every other end value simply adds on.
    if (slot.Relative && slot.TweenKind != Kind::LocalRotate && slot.TweenKind != Kind::LocalRotateBy) {
        // The offset becomes an absolute end here, once: a start of 5 with an end of 3 runs to 8.
        slot.To += slot.From;
    }
    slot.Relative = false;
    // Set before OnStart runs, so a completing kill from inside it goes straight to Advance
    // instead of coming back here.
    slot.Started = true;
    if (slot.StartCallback) {
        slot.StartCallback();
    }
    return slot.Alive(generation);
}

// Writes the value at the eased progress and returns false if a setter ended the tween. OutBack
// passes 1, and the line simply runs on: from 10 to 20, 1.1 gives 21.
bool TweenManager::Apply(Slot& slot, std::uint32_t generation, float eased) {
    const glm::vec4 value = slot.From + (slot.To - slot.From) * eased;
    auto* transform = static_cast<core::Transform*>(slot.Object);
    switch (slot.TweenKind) {
    case Kind::FloatRef:
        *static_cast<float*>(slot.Object) = value.x;
        break;
    case Kind::Vec2Ref:
        *static_cast<glm::vec2*>(slot.Object) = glm::vec2(value);
        break;
    case Kind::Vec3Ref:
        *static_cast<glm::vec3*>(slot.Object) = glm::vec3(value);
        break;
    case Kind::FloatFn:
        if (slot.SetFloat) {
            slot.SetFloat(value.x);
        }
        break;
    case Kind::Vec2Fn:
        if (slot.SetVec2) {
            slot.SetVec2(glm::vec2(value));
        }
        break;
    case Kind::Vec3Fn:
        if (slot.SetVec3) {
            slot.SetVec3(glm::vec3(value));
        }
        break;
    case Kind::Move:
        transform->SetPosition(glm::vec3(value));
        break;
    case Kind::LocalMove:
        transform->SetLocalPosition(glm::vec3(value));
        break;
    case Kind::MoveY: {
        // Read afresh each time, so x and z stay free for other code or tweens to move.
        glm::vec3 position = transform->Position();
        position.y = value.x;
        transform->SetPosition(position);
        break;
    }
    case Kind::LocalMoveY: {
        glm::vec3 position = transform->LocalPosition();
        position.y = value.x;
        transform->SetLocalPosition(position);
        break;
    }
    case Kind::LocalRotate:
        transform->SetLocalRotation(glm::normalize(glm::slerp(ToQuat(slot.From), ToQuat(slot.To), eased)));
        break;
    case Kind::LocalRotateBy: {
        const glm::quat turn = glm::angleAxis(glm::radians(slot.To.w * eased), glm::vec3(slot.To));
        // Multiplied on the right, so the axis is read in the transform's own starting frame, not
        // its parent's.
        transform->SetLocalRotation(glm::normalize(ToQuat(slot.From) * turn));
        break;
    }
    case Kind::Scale:
        transform->SetLocalScale(glm::vec3(value));
        break;
    case Kind::AnchorMove:
        static_cast<core::RectTransform*>(slot.Object)->SetAnchoredPosition(glm::vec2(value));
        break;
    }
    return slot.Alive(generation);
}

// The value is written first, then OnUpdate runs, then on the last step OnComplete and, through
// Finish, OnKill. If one of them kills the tween, the rest is skipped here, as that kill has
// already run OnKill. Returns true only while the tween goes on.
bool TweenManager::Advance(Slot& slot, std::uint32_t generation, double fraction, bool finished) {
    float eased = 0.0f;
    if (finished) {
        // An even number of yoyo legs ends back at the start.
        const bool backAtStart = slot.Loop == LoopType::Yoyo && slot.Loops > 0 && slot.Loops % 2 == 0;
        // Two yoyo legs end at 0 and three at 1; an endless yoyo killed with completion ends at 1.
        // The curve isn't evaluated here.
        eased = backAtStart ? 0.0f : 1.0f;
    } else {
        eased = Evaluate(slot.TweenEase, static_cast<float>(fraction));
    }
    if (!Apply(slot, generation, eased)) {
        return false;
    }
    if (slot.UpdateCallback) {
        slot.UpdateCallback();
        if (!slot.Alive(generation)) {
            return false;
        }
    }
    if (!finished) {
        return true;
    }
    if (slot.CompleteCallback) {
        slot.CompleteCallback();
        if (!slot.Alive(generation)) {
            return false;
        }
    }
    Finish(slot, false);
    return false;
}

// Ends a tween. With complete set, Advance plays the last step and calls back here with false.
// Callers hold a BusyScope, so the slot isn't recycled while its callbacks run.
void TweenManager::Finish(Slot& slot, bool complete) {
    const std::uint32_t generation = slot.Generation;
    if (complete) {
        // A tween still in its delay may have no start value yet, so it is started first.
        if (!slot.Started && !Begin(slot, generation)) {
            return;
        }
        Advance(slot, generation, 1.0, true); // ends the tween itself
        return;
    }
    // State and generation change before OnKill, so the tween's handles are already dead there and
    // a second kill finds nothing.
    slot.State = SlotState::Ended;
    ++slot.Generation;
    --_activeCount;
    ++_endedCount;
    // The slot keeps its callbacks until it is recycled, so this may kill or make tweens freely.
    if (slot.KillCallback) {
        slot.KillCallback();
    }
}

// ---- Controls -------------------------------------------------------------------------------

bool TweenManager::IsTweening(const void* target) const {
    // Tweens without a target store null, so a null target would otherwise match all of them.
    if (!target) {
        return false;
    }
    for (const std::uint32_t index : _running) {
        const Slot& slot = At(index);
        if (slot.State == SlotState::Running && slot.Target == target) {
            return true;
        }
    }
    return false;
}

// Counts the tweens it found running, also those that a callback ended during completion. Tweens
// made by callbacks lie past count and live on.
std::size_t TweenManager::Kill(const void* target, bool complete) {
    if (!target) {
        return 0;
    }
    std::size_t ended = 0;
    BusyScope busy(_busy);
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = At(_running[i]);
        if (slot.State == SlotState::Running && slot.Target == target) {
            Finish(slot, complete);
            ++ended;
        }
    }
    return ended;
}

std::size_t TweenManager::KillAll(bool complete) {
    std::size_t ended = 0;
    BusyScope busy(_busy);
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = At(_running[i]);
        if (slot.State == SlotState::Running) {
            Finish(slot, complete);
            ++ended;
        }
    }
    return ended;
}

// Halts Elapsed, so a tween paused in its delay keeps the rest of the delay. Already paused tweens
// aren't counted.
std::size_t TweenManager::Pause(const void* target) {
    std::size_t changed = 0;
    for (const std::uint32_t index : _running) {
        Slot& slot = At(index);
        if (target && slot.State == SlotState::Running && slot.Target == target && !slot.Paused) {
            slot.Paused = true;
            ++changed;
        }
    }
    return changed;
}

std::size_t TweenManager::Resume(const void* target) {
    std::size_t changed = 0;
    for (const std::uint32_t index : _running) {
        Slot& slot = At(index);
        if (target && slot.State == SlotState::Running && slot.Target == target && slot.Paused) {
            slot.Paused = false;
            ++changed;
        }
    }
    return changed;
}

// ---- Tween handle ---------------------------------------------------------------------------

bool Tween::IsActive() const {
    // A default handle has no manager, which is why the handle's methods test it before they call
    // Find.
    return _manager && _manager->Find(*this);
}

bool Tween::IsPlaying() const {
    const TweenManager::Slot* slot = _manager ? _manager->Find(*this) : nullptr;
    return slot && slot->Started && !slot->Paused;
}

const void* Tween::Target() const {
    const TweenManager::Slot* slot = _manager ? _manager->Find(*this) : nullptr;
    return slot ? slot->Target : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->TweenEase = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->Delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        // -5 becomes -1 and 0 becomes 1, so Step can take any negative count as endless.
        slot->Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        slot->Loop = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        // Once started, Begin has already turned the offset into an absolute end, so a later
        // change would have nothing to act on.
        if (!slot->Started) {
            slot->Relative = relative;
        }
    }
    return *this;
}

Tween& Tween::SetUpdate(bool manual) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->Manual = manual;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->Target = target;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->StartCallback = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->UpdateCallback = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->CompleteCallback = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->KillCallback = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        // Held while Finish runs, so a tween made by a callback can't recycle this slot.
        BusyScope busy(_manager->_busy);
        _manager->Finish(*slot, complete);
    }
}

void Tween::Pause() {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->Paused = true;
    }
}

void Tween::Play() {
    if (auto* slot = _manager ? _manager->Find(*this) : nullptr) {
        slot->Paused = false;
    }
}

} // namespace engine::tween
