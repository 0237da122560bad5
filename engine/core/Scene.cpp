/*
 * Owns a scene's objects and drives their components through waking, starting, updating and
 * destruction. An attached component wakes at once, or waits in a list while a creation batch is
 * open; once active and enabled it is queued for Start, and it receives updates only after that.
 * Destruction is marked first and carried out in FlushDestroyed, so objects stay valid until then.
 * Hooks may create, disable or destroy things while a list is being walked, so the loops go by
 * index, and entries are set to null or additions held back rather than shifting a list in use.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine::core {

namespace {

// Orders updates by the object's creation index, then by the component's place on it: object 3,
// component 1 runs before object 4, component 0.
bool UpdaterBefore(std::uint64_t objectA, std::uint32_t indexA, std::uint64_t objectB, std::uint32_t indexB) {
    return objectA != objectB ? objectA < objectB : indexA < indexB;
}

template <class Predicate>
SceneObject* FindDepthFirst(const Transform& node, bool includeInactive, const Predicate& matches) {
    SceneObject& object = node.Object();
    // A node that is skipped hides its whole subtree from the search.
    if (object.IsDestroyed() || (!includeInactive && !object.ActiveInHierarchy())) {
        return nullptr;
    }
    if (matches(object)) {
        return &object;
    }
    for (const Transform* child : node.Children()) {
        if (SceneObject* found = FindDepthFirst(*child, includeInactive, matches)) {
            return found;
        }
    }
    return nullptr;
}

void CollectSubtree(Transform& node, std::vector<SceneObject*>& out) {
    out.push_back(&node.Object());
    for (Transform* child : node.Children()) {
        CollectSubtree(*child, out);
    }
}

// Clears the entry that points at a component about to go, keeping indices of live loops valid.
void ClearEntry(std::vector<Component*>& list, const Component* component) {
    for (auto& entry : list) {
        if (entry == component) {
            entry = nullptr;
        }
    }
}

} // namespace

Scene::Scene(std::string name)
    : _name(std::move(name)) {}

Scene::~Scene() {
    Teardown();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // Checked before anything is added, so a refused call leaves the scene unchanged.
    if (parent != nullptr && &parent->Object().GetScene() != this) {
        throw std::invalid_argument("Scene.CreateObject: the parent of " + name +
                                    " belongs to another scene");
    }
    _objects.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), _nextCreationIndex++)));
    SceneObject& object = *_objects.back();
    // Each object starts out among the roots and is then moved under its parent, if it has one.
    _roots.push_back(&object._transform);
    if (parent != nullptr) {
        object._transform.SetParent(parent, false);
    }
    return object;
}

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    for (const Transform* root : _roots) {
        if (SceneObject* found = FindDepthFirst(
                *root, includeInactive, [&](const SceneObject& object) { return object.Name() == name; })) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // "A/B/C" splits into the root name "A" and the rest "B/C"; without a slash the whole path is
    // the root name. Roots can share a name, so the search goes on to the next one when the rest
    // is not found.
    const std::string_view first = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->Object().Name() == first && !root->Object().IsDestroyed()) {
            if (slash == std::string_view::npos) {
                return &root->Object();
            }
            if (Transform* found = root->Find(path.substr(slash + 1))) {
                return &found->Object();
            }
        }
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
    for (const Transform* root : _roots) {
        if (SceneObject* found = FindDepthFirst(
                *root, includeInactive, [&](const SceneObject& object) { return object.CompareTag(tag); })) {
            return found;
        }
    }
    return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, bool includeInactive, std::vector<SceneObject*>& out) const {
    out.clear();
    for (const Transform* root : _roots) {
        FindDepthFirst(*root, includeInactive, [&](SceneObject& object) {
            if (object.CompareTag(tag)) {
                out.push_back(&object);
            }
            // Never reporting a match keeps the walk going through the whole tree.
            return false;
        });
    }
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::OnComponentAttached(Component& component) {
    // The component can join the update list before it wakes, because RunUpdates passes over those
    // that have not started.
    if (component._wantsUpdate) {
        RegisterUpdater(component);
    }
    if (_batchDepth > 0) {
        _pendingAwake.push_back(&component);
    } else {
        Awaken(component);
    }
}

void Scene::Awaken(Component& component) {
    if (component._awoken || component._destroyed) {
        return;
    }
    // Set before the call, so that Awake cannot run twice and a SetEnabled made inside it takes
    // effect at once.
    component._awoken = true;
    component.Awake();
    NotifyActivation(component);
}

// Compares the wanted state with the one last reported in _enableNotified, so OnEnable and
// OnDisable alternate and repeated calls do nothing. The flag changes before the hook runs, which
// lets a hook switch the component again without a double call.
void Scene::NotifyActivation(Component& component) {
    const bool active = component._awoken && !component._destroyed && component.IsActiveAndEnabled();
    if (active && !component._enableNotified) {
        component._enableNotified = true;
        component.OnEnable();
        QueueStart(component);
    } else if (!active && component._enableNotified) {
        component._enableNotified = false;
        component.OnDisable();
    }
}

void Scene::QueueStart(Component& component) {
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _pendingStart.push_back(&component);
    }
}

// Nested calls use the scratch list as a stack. If a hook toggles another object while 5 entries
// are listed, the inner call works from index 5 on and shrinks the list back to 5 before
// returning.
void Scene::ChangeActive(SceneObject& object) {
    // First settle every flag of the subtree, then call the hooks, so a hook sees a consistent tree.
    const std::size_t first = _activationScratch.size();
    auto refresh = [this](auto& self, SceneObject& node) -> void {
        const Transform* parent = node._transform.Parent();
        const bool active = node._activeSelf && (parent == nullptr || parent->Object()._activeInHierarchy);
        // A node whose state stays the same leaves its descendants' states unchanged too, so the
        // walk stops here.
        if (active == node._activeInHierarchy) {
            return;
        }
        node._activeInHierarchy = active;
        for (const auto& component : node._components) {
            _activationScratch.push_back(component.get());
        }
        for (Transform* child : node._transform.Children()) {
            self(self, child->Object());
        }
    };
    refresh(refresh, object);
    const std::size_t end = _activationScratch.size();
    for (std::size_t i = first; i < end; ++i) {
        // An entry becomes null when an earlier hook led to that component's destruction.
        if (Component* component = _activationScratch[i]) {
            NotifyActivation(*component);
        }
    }
    _activationScratch.resize(first);
}

void Scene::RunPendingStarts() {
    // The size is read anew each round, so a component enabled by another's Start is started in
    // this same pass.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        if (component == nullptr) {
            continue;
        }
        component->_startQueued = false;
        if (component->_started || component->_destroyed || !component->_enableNotified) {
            continue; // disabled again before its first frame: queued anew when it is enabled
        }
        component->_started = true;
        component->Start();
    }
    _pendingStart.clear();
}

void Scene::RunUpdates(const FrameTime& time) {
    struct Guard {
        // Runs even when an Update throws; otherwise the scene would stay in updating mode and
        // keep holding back registrations.
        Scene& Owner;
        ~Guard() {
            Owner._updating = false;
            Owner.MergeUpdaters();
        }
    };
    _updating = true;
    Guard guard{*this};
    // Components that start updating during the loop join after it; those that stop are skipped.
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        Component* component = _updaters[i].Target;
        // A component enabled during this loop has not started yet, so its first Update waits
        // until RunPendingStarts has handled it.
        if (component != nullptr && component->_started && component->_enableNotified) {
            component->Update(time);
        }
    }
}

void Scene::RegisterUpdater(Component& component) {
    const Updater entry{&component, component._object->_creationIndex, component._index};
    // Inserting now would shift the entries under the running loop and could update a component
    // twice.
    if (_updating) {
        _updatersAdded.push_back(entry);
        return;
    }
    // Keeps the list sorted at all times, so the update order does not depend on when a component
    // asked for updates.
    const auto place =
        std::upper_bound(_updaters.begin(), _updaters.end(), entry, [](const Updater& a, const Updater& b) {
            return UpdaterBefore(a.Object, a.Index, b.Object, b.Index);
        });
    _updaters.insert(place, entry);
}

void Scene::UnregisterUpdater(Component& component) {
    // A component that asks for updates and withdraws within one loop is found only in this list.
    // One that withdraws and asks again leaves a gap in the main list and a new entry here.
    std::erase_if(_updatersAdded, [&](const Updater& entry) { return entry.Target == &component; });
    for (auto it = _updaters.begin(); it != _updaters.end(); ++it) {
        if (it->Target == &component) {
            if (_updating) {
                it->Target = nullptr;
                _updatersHaveGaps = true;
            } else {
                _updaters.erase(it);
            }
            return;
        }
    }
}

void Scene::MergeUpdaters() {
    if (_updatersHaveGaps) {
        std::erase_if(_updaters, [](const Updater& entry) { return entry.Target == nullptr; });
        _updatersHaveGaps = false;
    }
    for (const Updater& entry : _updatersAdded) {
        const auto place = std::upper_bound(_updaters.begin(), _updaters.end(), entry,
                                            [](const Updater& a, const Updater& b) {
                                                return UpdaterBefore(a.Object, a.Index, b.Object, b.Index);
                                            });
        _updaters.insert(place, entry);
    }
    _updatersAdded.clear();
}

// ---- creation batches ------------------------------------------------------------------------

Scene::CreationBatch::CreationBatch(Scene& scene)
    : _scene(scene)
    , _first(scene._pendingAwake.size()) {
    // Counts nested batches; components wake only when the count is back at zero. _first remembers
    // where this batch's components begin in the shared list, for the hook.
    ++_scene._batchDepth;
}

Scene::CreationBatch::~CreationBatch() {
    if (_committed) {
        return;
    }
    if (std::uncaught_exceptions() > 0) {
        Abandon(); // unwinding: leave the components asleep rather than run game code now
        return;
    }
    // A batch that just goes out of scope commits without a hook.
    Commit();
}

void Scene::CreationBatch::Abandon() {
    // Lowering the depth once per batch is what _committed guards, whether Commit, Abandon or the
    // destructor comes first.
    if (!_committed) {
        _committed = true;
        --_scene._batchDepth;
    }
}

void Scene::CreationBatch::Commit(const ComponentHook& hook) {
    if (_committed) {
        return;
    }
    // Set before the hook runs, so that after a throwing hook the destructor does not close the
    // batch again; the handler below lowers the depth instead.
    _committed = true;
    try {
        if (hook) {
            // Components the hook itself adds are its own business: they are awoken but not hooked.
            const std::size_t end = _scene._pendingAwake.size();
            for (std::size_t i = _first; i < end; ++i) {
                Component* component = _scene._pendingAwake[i];
                // Components already hooked by an inner batch are skipped, while those an inner
                // batch committed without a hook are still picked up here.
                if (component != nullptr && !component->_injected && !component->_destroyed) {
                    component->_injected = true;
                    hook(*component);
                }
            }
        }
    } catch (...) {
        --_scene._batchDepth;
        throw;
    }
    if (--_scene._batchDepth > 0) {
        return; // the outer batch wakes everything at once
    }
    auto& pending = _scene._pendingAwake;
    // An Awake may open a batch of its own. Its commit then walks this same list from the start,
    // where components already awake are passed over, and clears it, which ends this loop too.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (Component* component = pending[i]) {
            _scene.Awaken(*component);
        }
    }
    pending.clear();
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::Destroy(SceneObject& object) {
    // An object already marked needs no second entry. Marking the whole subtree now lets later
    // calls on its children return here as well.
    if (object._destroyPending) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object._transform, subtree);
    for (SceneObject* node : subtree) {
        node->_destroyPending = true;
    }
    _destroyQueue.push_back(&object);
}

void Scene::FlushDestroyed() {
    // Hooks run by DestroyNow can queue further objects, so this repeats until the queue stays
    // empty.
    while (!_destroyQueue.empty()) {
        std::vector<SceneObject*> tops;
        for (SceneObject* queued : _destroyQueue) {
            SceneObject* top = queued;
            // Climbs all the way up and keeps the highest marked ancestor. If C lies under B and
            // both were queued, C first, both lead to B, and B is destroyed once.
            for (Transform* parent = top->_transform.Parent(); parent != nullptr; parent = parent->Parent()) {
                if (parent->Object()._destroyPending) {
                    top = &parent->Object();
                }
            }
            if (std::find(tops.begin(), tops.end(), top) == tops.end()) {
                tops.push_back(top);
            }
        }
        _destroyQueue.clear();
        // A top may sit inside another top's subtree if it was marked before being moved there.
        std::erase_if(tops, [&](SceneObject* top) {
            return std::any_of(tops.begin(), tops.end(), [&](SceneObject* other) {
                return other != top && top->_transform.IsChildOf(other->_transform);
            });
        });
        DestroyNow(tops);
    }
}

// Works in phases over all the subtrees: OnDisable everywhere, then OnDestroy, then unlinking,
// then freeing. Every doomed object therefore still exists while any of these hooks runs.
void Scene::DestroyNow(std::vector<SceneObject*>& tops) {
    std::vector<SceneObject*> doomed;
    for (SceneObject* top : tops) {
        CollectSubtree(top->_transform, doomed);
    }
    for (SceneObject* object : doomed) {
        object->_destroyPending = true;
        for (const auto& component : object->_components) {
            if (component->_enableNotified) {
                component->_enableNotified = false;
                component->OnDisable();
            }
        }
    }
    for (SceneObject* object : doomed) {
        for (const auto& component : object->_components) {
            Component& c = *component;
            // A component that never woke gets no OnDestroy, which is why an abandoned scratch
            // scene runs no hooks.
            if (c._awoken && !c._destroyed) {
                c.OnDestroy();
            }
            c._destroyed = true;
            if (c._wantsUpdate) {
                UnregisterUpdater(c);
            }
            // These lists hold plain pointers that would dangle once the component is freed.
            ClearEntry(_pendingStart, &c);
            ClearEntry(_pendingAwake, &c);
            ClearEntry(_activationScratch, &c);
        }
    }
    for (SceneObject* top : tops) {
        // Only the tops are unlinked; everything below them is freed in the same step.
        auto& siblings = top->_transform.Siblings();
        top->_transform.SiblingsChanged();
        siblings.erase(std::find(siblings.begin(), siblings.end(), &top->_transform));
        top->_transform._parent = nullptr;
    }
    // Sorted by address so that each owned object can be looked up with a binary search. Erasing
    // its entry in _objects is what frees it.
    std::sort(doomed.begin(), doomed.end());
    std::erase_if(_objects, [&](const std::unique_ptr<SceneObject>& object) {
        return std::binary_search(doomed.begin(), doomed.end(), object.get());
    });
}

void Scene::Teardown() {
    if (_tornDown) {
        return;
    }
    // Set first, so a hook that leads back here does not start a second teardown.
    _tornDown = true;
    // The queued objects lie under the roots destroyed below, so their entries must not outlive
    // them.
    _destroyQueue.clear();
    // A separate list is needed because DestroyNow takes each top out of its sibling list.
    std::vector<SceneObject*> tops;
    for (Transform* root : _roots) {
        tops.push_back(&root->Object());
    }
    DestroyNow(tops);
    _objects.clear();
    _roots.clear();
}

} // namespace engine::core
