#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::core::testing {

// Writes "<object>.<hook>" for each lifecycle call into a shared journal; an optional action
// runs inside Update so tests can change the scene mid-frame.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, bool updates = false)
        : _journal(journal) {
        SetWantsUpdate(updates);
    }

    std::function<void(Recorder&)> OnUpdate;
    int Updates = 0;
    using Component::SetWantsUpdate;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update(const FrameTime&) override {
        ++Updates;
        Write("Update");
        if (OnUpdate) {
            OnUpdate(*this);
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { _journal.push_back(Object().Name() + "." + hook); }
    std::vector<std::string>& _journal;
};

} // namespace engine::core::testing
