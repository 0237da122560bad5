/*
 * Resolves objects by type key from a set of bindings, creating them when needed and owning what
 * it creates. Bindings are added first; Start then checks them, creates the eager and lifecycle
 * objects and runs the initializers, after which Tick drives the ticked ones. A request passes
 * through Find, which climbs the parents, and Follow, which descends into sub-containers, and is
 * then served by the binding's lifetime. _owned lists objects in the order they were completed, so
 * disposal and destruction walk it backwards.
 */
#include "engine/di/Container.h"

#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/io/Log.h"

#include <exception>

namespace engine::di {

namespace {

std::string Quoted(TypeId type) {
    return "'" + type.Name() + "'";
}

bool HasContract(const detail::Binding& binding, const void* key) {
    for (const auto& contract : binding.Contracts) {
        if (contract.Type.Key == key) {
            return true;
        }
    }
    return false;
}

// Nobody has to ask for a ticked or initialised object, so Start creates such singles itself, and
// Validate refuses them as transients, of which no object is kept to call.
bool IsLifecycle(const detail::Binding& binding) {
    return HasContract(binding, TypeIdOf<ITickable>().Key) ||
           HasContract(binding, TypeIdOf<IInitializable>().Key);
}

std::string WantedBy(const InjectContext& context) {
    std::string text = "wanted by '" + context.ConsumerName() + "'";
    if (context.Outer) {
        text += " (" + context.Chain() + ")";
    }
    return text;
}

// The destructor clears the flag when an exception leaves the scope too, so a failed build is not
// taken for a circular one at the next request.
struct FlagGuard {
    bool& Flag;
    explicit FlagGuard(bool& flag)
        : Flag(flag) {
        Flag = true;
    }
    ~FlagGuard() { Flag = false; }
};

} // namespace

// The bases count as well, so a binding limited to a base type also serves the consumers that list
// it among theirs.
bool InjectContext::IsConsumer(const void* key) const {
    if (key == ConsumerKey) {
        return true;
    }
    for (const void* base : ConsumerBases) {
        if (base == key) {
            return true;
        }
    }
    return false;
}

std::string InjectContext::ConsumerName() const {
    // A request made by no particular type, such as those of Start, is named by its Origin text.
    return ConsumerTypeName ? ConsumerTypeName() : std::string(Origin);
}

std::string InjectContext::Chain() const {
    std::string chain = ConsumerName();
    for (const InjectContext* outer = Outer; outer; outer = outer->Outer) {
        // Each outer consumer is put in front, so the text reads from the outermost request
        // inwards: B asked for while building A gives "A -> B".
        chain = outer->ConsumerName() + " -> " + chain;
    }
    return chain;
}

namespace detail {

void ThrowNullFromMethod(TypeId type) {
    throw ResolveError("engine::di: the method bound for " + Quoted(type) + " returned null");
}

void ThrowBindingError(const std::string& message) {
    // Mistakes in the bindings themselves are reported this way, while a request that cannot be
    // served throws ResolveError.
    throw std::logic_error("engine::di: " + message);
}

} // namespace detail

Container::Container() = default;

Container::Container(Container& parent)
    : _parent(&parent) {
    // The parent counts its children so that its destructor can tell when it goes before them.
    ++parent._liveChildren;
}

Container::~Container() {
    // All Dispose calls come before the first destruction here, so objects this container keeps
    // still exist while the others dispose.
    DisposeAll();
    // Popping from the back fixes the order, newest first, which the vector's own destructor does
    // not promise.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
    // Checked after the loop because the container's own sub-containers count as children too, and
    // they take themselves off the count as they are popped.
    if (_liveChildren != 0) {
        engine::io::Log::Error("engine::di: a context died before " + std::to_string(_liveChildren) +
                               " of its child contexts");
    }
    if (_parent) {
        --_parent->_liveChildren;
    }
}

detail::Binding& Container::AddBinding(TypeId concrete) {
    // Start has validated the bindings and collected the tickables by then; a later binding would
    // miss both.
    if (_started) {
        detail::ThrowBindingError("cannot bind " + Quoted(concrete) + " after its context started");
    }
    // Each binding is allocated on its own so its address holds while the vector grows;
    // _byContract keeps pointers to it.
    _bindings.push_back(std::make_unique<detail::Binding>());
    _bindings.back()->Concrete = concrete;
    return *_bindings.back();
}

void Container::AddContract(detail::Binding& binding, const detail::Contract& contract) {
    binding.Contracts.push_back(contract);
    // The contract is recorded by index because a pointer into Contracts would break when the next
    // one is added.
    _byContract[contract.Type.Key].push_back({&binding, binding.Contracts.size() - 1});
}

void Container::AdoptInstance(detail::Binding& binding, std::shared_ptr<void> holder, bool owned) {
    binding.Owner = holder;
    // The holder is kept whether owned or not; the flag only decides if Dispose will be called.
    // binding.Object must be set before this, as the cast reads it.
    IDisposable* disposable = owned && binding.ToDisposable ? binding.ToDisposable(binding.Object) : nullptr;
    _owned.push_back({std::move(holder), disposable, nullptr});
}

bool Container::HasBinding(const void* key) const {
    return Find(key, InjectContext{}, true).Binding != nullptr;
}

// The nearest container with a usable binding wins. Within one container a binding limited to the
// consumer beats an unlimited one, but an unlimited one in a child still hides a limited one in
// its parent.
Container::Match Container::Find(const void* key, const InjectContext& context, bool withParents) const {
    for (const Container* c = this; c; c = withParents ? c->_parent : nullptr) {
        auto it = c->_byContract.find(key);
        if (it == c->_byContract.end()) {
            continue;
        }
        const Entry* fallback = nullptr;
        for (const Entry& entry : it->second) {
            const auto& consumers = entry.Binding->Consumers;
            if (consumers.empty()) {
                // The first unlimited entry is remembered while the search goes on for one that
                // names the consumer.
                fallback = fallback ? fallback : &entry;
                continue;
            }
            for (const void* consumer : consumers) {
                if (context.IsConsumer(consumer)) {
                    return {const_cast<Container*>(c), entry.Binding,
                            entry.Binding->Contracts[entry.ContractIndex]};
                }
            }
        }
        if (fallback) {
            return {const_cast<Container*>(c), fallback->Binding,
                    fallback->Binding->Contracts[fallback->ContractIndex]};
        }
    }
    return {};
}

// A binding exposed from a sub-container stands for the same contract inside it; only the
// sub-container itself is searched, since its parent is where we came from.
Container::Match Container::Follow(Match match, const InjectContext& context) {
    // A loop, since the sub-container may itself provide the contract from another one nested
    // inside it.
    while (match.Binding && match.Binding->InstallSubContainer) {
        Container& sub = match.Owner->EnsureSubContainer(*match.Binding, context);
        TypeId type = match.Contract.Type;
        match = sub.Find(type.Key, context, false);
        if (!match.Binding) {
            throw ResolveError("engine::di: the sub-container meant to provide " + Quoted(type) +
                               " does not bind it, " + WantedBy(context));
        }
    }
    return match;
}

void Container::ThrowMissing(TypeId type, const InjectContext& context) {
    throw ResolveError("engine::di: no binding for " + Quoted(type) + ", " + WantedBy(context) +
                       "; nothing in this context or its parents binds it");
}

void* Container::ResolveObject(TypeId type, const InjectContext& context, bool optional) {
    Match match = Follow(Find(type.Key, context, true), context);
    if (!match.Binding) {
        // Optional covers only a contract that nobody binds. A failure while creating the object,
        // or a sub-container lacking the contract, still throws.
        if (optional) {
            return nullptr;
        }
        ThrowMissing(type, context);
    }
    detail::Binding& binding = *match.Binding;
    switch (binding.Life) {
    case detail::Lifetime::Single:
        // The container that holds the binding creates and owns the object, not the one asked, so
        // a single bound in a parent is shared by all its children.
        match.Owner->EnsureCreated(binding, context);
        break;
    case detail::Lifetime::Instance:
        break;
    case detail::Lifetime::Transient:
        throw ResolveError("engine::di: " + Quoted(type) +
                           " is made new per request; ask for std::unique_ptr or std::shared_ptr, " +
                           WantedBy(context));
    case detail::Lifetime::Unset:
        throw ResolveError("engine::di: the binding of " + Quoted(type) + " has no lifetime, " +
                           WantedBy(context));
    }
    // The contract's address can differ from the object's own, as with several base classes, so
    // the stored pointer goes through the contract's cast.
    return match.Contract.Cast(binding.Object);
}

std::shared_ptr<void> Container::ResolveSharedObject(TypeId type, const InjectContext& context) {
    Match match = Follow(Find(type.Key, context, true), context);
    if (!match.Binding) {
        ThrowMissing(type, context);
    }
    detail::Binding& binding = *match.Binding;
    if (binding.Life == detail::Lifetime::Transient) {
        void* made = binding.Make(*match.Owner, context);
        // Ownership is taken on the uncast pointer, the one Destroy expects.
        std::shared_ptr<void> owner(made, binding.Destroy);
        // This pointer shares the owner's count but points at the contract, so the last release
        // still destroys the whole object.
        return std::shared_ptr<void>(owner, match.Contract.Cast(made));
    }
    if (binding.Life == detail::Lifetime::Single) {
        match.Owner->EnsureCreated(binding, context);
    }
    // Owner does not keep the object alive by itself. It locks to nothing for a borrowed object,
    // which EnsureCreated stores without an owner.
    std::shared_ptr<void> owner = binding.Owner.lock();
    if (!owner) {
        throw ResolveError("engine::di: " + Quoted(type) +
                           " is an instance the context does not own and cannot be shared, " +
                           WantedBy(context));
    }
    return std::shared_ptr<void>(owner, match.Contract.Cast(binding.Object));
}

void* Container::ResolveNewObject(TypeId type, const InjectContext& context) {
    Match match = Follow(Find(type.Key, context, true), context);
    if (!match.Binding) {
        ThrowMissing(type, context);
    }
    detail::Binding& binding = *match.Binding;
    if (binding.Life != detail::Lifetime::Transient) {
        throw ResolveError("engine::di: " + Quoted(type) + " belongs to its context; ask for a reference, " +
                           WantedBy(context));
    }
    // The caller will delete through the contract type, which needs a virtual destructor; a shared
    // pointer carries Destroy with it and does not.
    if (!match.Contract.DeletableAs) {
        throw ResolveError(
            "engine::di: " + Quoted(type) +
            " has no virtual destructor and cannot own a new object; ask for std::shared_ptr, " +
            WantedBy(context));
    }
    return match.Contract.Cast(binding.Make(*match.Owner, context));
}

void Container::EnsureCreated(detail::Binding& binding, const InjectContext& context) {
    if (binding.Object) {
        return;
    }
    // The flag is set while Make runs, so arriving here means the object is needed to build
    // itself. If A needs B and B needs A, the second request for A stops here and the message ends
    // in "B -> A".
    if (binding.Building) {
        throw ResolveError("engine::di: circular dependency: " + context.Chain() + " -> " +
                           binding.Concrete.Name());
    }
    void* made = nullptr;
    {
        FlagGuard building(binding.Building);
        made = binding.Make(*this, context);
    }
    // Without Destroy the object is borrowed: it is remembered for later requests but neither
    // disposed nor destroyed here.
    if (!binding.Destroy) {
        binding.Object = made;
        return;
    }
    // The holder takes the object at once, so an exception in the next steps still destroys it.
    std::shared_ptr<void> holder(made, binding.Destroy);
    // Room is made before the binding is touched; if this throws, the binding stays empty and can
    // be tried again.
    _owned.reserve(_owned.size() + 1);
    binding.Object = made;
    binding.Owner = holder;
    // Anything Make resolved from this container was added earlier, so the backward walk disposes
    // this object before what it depends on.
    _owned.push_back(
        {std::move(holder), binding.ToDisposable ? binding.ToDisposable(made) : nullptr, nullptr});
}

Container& Container::EnsureSubContainer(detail::Binding& binding, const InjectContext& context) {
    if (binding.SubContainer) {
        return *binding.SubContainer;
    }
    // A request from inside the sub-container can climb to this parent and meet the same binding
    // before it is ready.
    if (binding.Building) {
        throw ResolveError("engine::di: circular dependency while building the sub-container for " +
                           binding.Concrete.Name() + ": " + context.Chain());
    }
    auto sub = std::make_shared<Container>(*this);
    {
        FlagGuard building(binding.Building);
        binding.InstallSubContainer(*sub);
        sub->Start();
    }
    _owned.reserve(_owned.size() + 1);
    _subContainers.reserve(_subContainers.size() + 1);
    // Recorded only after Start has succeeded; if installing or starting throws, the half-built
    // sub-container is dropped and the binding is left as it was.
    binding.SubContainer = sub.get();
    _subContainers.push_back(sub.get());
    // The third member marks the entry as a sub-container for DisposeAll. It is read from the
    // binding because sub has been moved from.
    _owned.push_back({std::move(sub), nullptr, binding.SubContainer});
    return *binding.SubContainer;
}

void Container::Validate() const {
    for (const auto& binding : _bindings) {
        const std::string name = Quoted(binding->Concrete);
        if (binding->Life == detail::Lifetime::Unset) {
            detail::ThrowBindingError("the binding of " + name +
                                      " has no lifetime (AsSingle, AsEager, AsTransient or FromInstance)");
        }
        // A borrowed object has no Destroy, so nobody could free one made for each request.
        const bool borrowed = binding->Make && !binding->Destroy;
        if (binding->Life == detail::Lifetime::Transient &&
            (binding->InstallSubContainer || IsLifecycle(*binding) || borrowed)) {
            detail::ThrowBindingError(
                "the binding of " + name +
                " cannot be new per request: it comes from a sub-container, is ticked or is borrowed");
        }
    }
    for (const auto& [key, entries] : _byContract) {
        // Many objects of a context may be ticked, initialised or disposed.
        if (key == TypeIdOf<ITickable>().Key || key == TypeIdOf<IInitializable>().Key ||
            key == TypeIdOf<IDisposable>().Key) {
            continue;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                const auto& a = entries[i].Binding->Consumers;
                const auto& b = entries[j].Binding->Consumers;
                // Two unlimited bindings clash, as do two that name a common consumer: {X, Y}
                // against {Y} does, {} against {Y} does not, since Find prefers the limited one.
                // Only this container is compared, so a child may bind again what its parent
                // binds.
                bool clash = a.empty() && b.empty();
                for (const void* consumer : a) {
                    for (const void* other : b) {
                        clash = clash || consumer == other;
                    }
                }
                if (clash) {
                    detail::ThrowBindingError(
                        Quoted(entries[i].Binding->Contracts[entries[i].ContractIndex].Type) +
                        " is bound twice for the same consumers in one context");
                }
            }
        }
    }
}

void Container::Start() {
    if (_started) {
        detail::ThrowBindingError("a context is started twice");
    }
    Validate();
    // Set before anything is created, so constructors run below cannot add bindings to the list
    // being walked. It stays set if a creation throws, and a second Start is then refused.
    _started = true;

    InjectContext context;
    context.Origin = "the context start";
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        detail::Binding& binding = *_bindings[i];
        if (binding.InstallSubContainer) {
            // One that is not eager waits for the first request, and its objects start to tick
            // only from then on.
            if (binding.Eager) {
                EnsureSubContainer(binding, context);
            }
        } else if (binding.Life == detail::Lifetime::Single && (binding.Eager || IsLifecycle(binding))) {
            EnsureCreated(binding, context);
        }
    }

    // Sub-containers tick and initialise their own objects.
    std::vector<IInitializable*> initializables;
    // A second pass, after all creation, so that singles built as dependencies of later bindings
    // are seen and no initializer runs before the eager objects exist. Singles still waiting for a
    // request have no Object and are skipped.
    for (const auto& binding : _bindings) {
        if (binding->InstallSubContainer || !binding->Object) {
            continue;
        }
        for (const auto& contract : binding->Contracts) {
            if (contract.Type.Key == TypeIdOf<ITickable>().Key) {
                _tickables.push_back(static_cast<ITickable*>(contract.Cast(binding->Object)));
            } else if (contract.Type.Key == TypeIdOf<IInitializable>().Key) {
                initializables.push_back(static_cast<IInitializable*>(contract.Cast(binding->Object)));
            }
        }
    }
    // These run in the order of the bindings, not of the dependencies. An exception ends the loop
    // and leaves Start.
    for (IInitializable* initializable : initializables) {
        initializable->Initialize();
    }
}

void Container::Tick() {
    // By index: a tick may build a sub-container, which appends to the list.
    for (std::size_t i = 0; i < _tickables.size(); ++i) {
        _tickables[i]->Tick();
    }
    // Sub-containers tick after this container's own objects, so one built during the loop above
    // gets its first tick in the same pass.
    for (std::size_t i = 0; i < _subContainers.size(); ++i) {
        _subContainers[i]->Tick();
    }
}

void Container::DisposeAll() noexcept {
    if (_disposed) {
        return;
    }
    // Set before the loop, so a Dispose that leads back here returns at once, as does the
    // destructor after an explicit call.
    _disposed = true;
    // The test runs before the decrement: three entries give 2, 1, 0, and an empty list gives no
    // pass at all.
    for (std::size_t i = _owned.size(); i-- > 0;) {
        if (_owned[i].SubContainer) {
            // A sub-container disposes its own objects at its place in the order, before anything
            // this container completed earlier.
            _owned[i].SubContainer->DisposeAll();
            continue;
        }
        IDisposable* disposable = _owned[i].Disposable;
        if (!disposable) {
            continue;
        }
        // The method is noexcept, so an escaping exception would end the program. Logging it lets
        // the remaining objects be disposed.
        try {
            disposable->Dispose();
        } catch (const std::exception& error) {
            engine::io::Log::Error(std::string("engine::di: Dispose failed: ") + error.what());
        } catch (...) {
            engine::io::Log::Error("engine::di: Dispose failed");
        }
    }
}

} // namespace engine::di
