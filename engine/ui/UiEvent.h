#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// A widget's listener list (a button's click, a slider's value change).
// - Invoke calls the listeners present when it starts, in the order they were added.
// - Adding or removing listeners, even all of them, inside a listener is safe: removed ones are
//   skipped, added ones hear the next invoke. The widget itself may be destroyed by a listener.
// - Invoking allocates nothing; adding a listener allocates its slot.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UiEvent()
        : _state(std::make_shared<State>()) {}
    ~UiEvent() { _state->Closed = true; }
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = _state->NextId++;
        _state->Slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener), true}));
        return id;
    }

    bool RemoveListener(ListenerId id) {
        for (auto& slot : _state->Slots) {
            if (slot->Id == id && slot->Alive) {
                slot->Alive = false;
                _state->Dirty = true;
                Compact(*_state);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& slot : _state->Slots) {
            slot->Alive = false;
        }
        _state->Dirty = true;
        Compact(*_state);
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& slot : _state->Slots) {
            count += slot->Alive ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args) {
        const std::shared_ptr<State> keep = _state; // a listener may destroy the widget
        State& state = *keep;
        const std::size_t count = state.Slots.size();
        ++state.Depth;
        for (std::size_t i = 0; i < count && !state.Closed; ++i) {
            Slot& slot = *state.Slots[i];
            if (slot.Alive && slot.Callback) {
                slot.Callback(args...);
            }
        }
        --state.Depth;
        Compact(state);
    }

private:
    struct Slot {
        ListenerId Id;
        Listener Callback;
        bool Alive;
    };
    struct State {
        std::vector<std::unique_ptr<Slot>> Slots;
        ListenerId NextId = 1;
        int Depth = 0;
        bool Dirty = false;
        bool Closed = false;
    };

    // Dead slots go only once no invoke is running, so a listener is never destroyed mid-call.
    static void Compact(State& state) {
        if (state.Depth > 0) {
            return;
        }
        // Raised while destroying: a dying listener's captures may add or remove listeners here.
        ++state.Depth;
        while (state.Dirty) {
            state.Dirty = false;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < state.Slots.size(); ++i) {
                if (state.Slots[i]->Alive) {
                    std::swap(state.Slots[kept++], state.Slots[i]);
                }
            }
            while (state.Slots.size() > kept) {
                if (state.Slots.back()->Alive) {
                    state.Dirty = true; // added while dropping: sort again
                    break;
                }
                auto slot = std::move(state.Slots.back());
                state.Slots.pop_back();
                slot.reset();
            }
        }
        --state.Depth;
    }

    std::shared_ptr<State> _state;
};

} // namespace engine::ui
