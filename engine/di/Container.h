#pragma once

// A context of the runtime container.
//   1. detail::Binding        what one Bind<...>() records
//   2. Container              bindings by type, a parent chain, lifetimes, start, tick, disposal
//   3. detail::Dependency     how one declared dependency (T&, T*, shared_ptr, unique_ptr) is fetched
//   4. BindingBuilder         the fluent words after Bind<...>()
//   5. Container templates    Resolve, Instantiate, InjectInto, Install

#include "engine/di/IDisposable.h"
#include "engine/di/Inject.h"
#include "engine/di/InjectContext.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::di {

class Container;
class ITickable;
class IInitializable;

// A dependency that cannot be met, a cycle, or a binding asked for in a form it cannot give.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Impl, bool Sourced = false>
class BindingBuilder;
template <class First, class... Rest>
class ContractBuilder;

namespace detail {

using Caster = void* (*)(void*);

enum class Lifetime { Unset, Single, Transient, Instance };

struct Contract {
    TypeId Type;
    Caster Cast = nullptr;    // from the concrete object to this contract
    bool DeletableAs = false; // a unique_ptr of this contract may delete the concrete object
};

struct Binding {
    TypeId Concrete;
    std::vector<Contract> Contracts;
    std::vector<const void*> Consumers; // empty: the default binding for everyone
    Lifetime Life = Lifetime::Unset;
    bool Eager = false;

    // Builds a new concrete object in the owning container; the InjectContext is who wanted it.
    std::function<void*(Container&, const InjectContext&)> Make;
    void (*Destroy)(void*) = nullptr; // null: the object is borrowed, not owned
    IDisposable* (*ToDisposable)(void*) = nullptr;
    std::function<void(Container&)> InstallSubContainer;

    void* Object = nullptr;            // the single or instance, once there
    Container* SubContainer = nullptr; // once built
    std::weak_ptr<void> Owner;         // set when the object may be handed out as shared_ptr
    bool Building = false;
};

template <class Impl, class C>
void* CastTo(void* object) {
    return static_cast<C*>(static_cast<Impl*>(object));
}

template <class Impl>
void DeleteAs(void* object) {
    delete static_cast<Impl*>(object);
}

template <class Impl>
IDisposable* DisposableOf(void* object) {
    return static_cast<IDisposable*>(static_cast<Impl*>(object));
}

} // namespace detail

class Container {
public:
    // A project context, the root of a chain.
    Container();
    // A context that falls back to `parent`, which must outlive it.
    explicit Container(Container& parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Bind<Foo>(), Bind<IFoo>().To<Foo>(), Bind<Foo>().As<IFoo, ITickable>(), Bind<IFoo, IBar>().To<Foo>();
    // then a lifetime (AsSingle, AsEager, AsTransient) or a source (FromInstance, FromMethod,
    // FromSubContainer), optionally WhenInjectedInto<Consumer...>(). Binding ends when the context starts.
    template <class First, class... Rest>
    ContractBuilder<First, Rest...> Bind();

    // Binds a memory pool whose views come from `make`; choose AsSingle or AsEager after it.
    template <class TPool>
    BindingBuilder<TPool, true> BindMemoryPool(typename TPool::Maker make, typename TPool::Hooks hooks = {});

    // Runs an installer object, or builds one with injection from this context and runs it.
    template <class TInstaller>
    void Install(TInstaller& installer) {
        installer.InstallBindings(*this);
    }
    template <class TInstaller>
    void Install();

    // After every install: checks the bindings, makes the eager objects and everything bound as
    // ITickable or IInitializable in binding order, then initialises the IInitializables.
    void Start();
    bool IsStarted() const { return _started; }

    // Ticks this context's tickables in binding order, then its sub-containers.
    void Tick();

    template <class T>
    T& Resolve();
    template <class T>
    T* TryResolve();
    template <class T>
    std::shared_ptr<T> ResolveShared();
    template <class T>
    std::unique_ptr<T> ResolveNew();

    // Whether a default binding of T is visible from here (this context or a parent).
    template <class T>
    bool HasBinding() const {
        return HasBinding(TypeIdOf<T>().Key);
    }
    bool HasBinding(const void* key) const;

    // Builds T (not bound) with `args` first and its declared dependencies after them.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&&... args);

    // Method injection for objects the container cannot construct (scene components): calls
    // `obj.Init(...)` with its dependencies, listed by `using InitInject = Inject<...>` or taken from
    // the signature of a single `Init`. A class without Init is left alone.
    template <class T>
    void InjectInto(T& obj, InjectTarget target = {});

    Container* Parent() const { return _parent; }

    // The type-erased core that the templates above call into.
    void* ResolveObject(TypeId type, const InjectContext& context, bool optional);
    std::shared_ptr<void> ResolveSharedObject(TypeId type, const InjectContext& context);
    void* ResolveNewObject(TypeId type, const InjectContext& context);

private:
    template <class Impl, bool Sourced>
    friend class BindingBuilder;
    template <class First, class... Rest>
    friend class ContractBuilder;

    struct Entry {
        detail::Binding* Binding;
        std::size_t ContractIndex;
    };
    struct Match {
        Container* Owner = nullptr;
        detail::Binding* Binding = nullptr;
        detail::Contract Contract;
    };
    struct Owned {
        std::shared_ptr<void> Holder;
        IDisposable* Disposable = nullptr;
        Container* SubContainer = nullptr;
    };

    detail::Binding& AddBinding(TypeId concrete);
    void AddContract(detail::Binding& binding, const detail::Contract& contract);
    void AdoptInstance(detail::Binding& binding, std::shared_ptr<void> holder, bool owned);

    Match Find(const void* key, const InjectContext& context, bool withParents) const;
    Match Follow(Match match, const InjectContext& context);
    void EnsureCreated(detail::Binding& binding, const InjectContext& context);
    Container& EnsureSubContainer(detail::Binding& binding, const InjectContext& context);
    void Validate() const;
    void DisposeAll() noexcept;

    [[noreturn]] static void ThrowMissing(TypeId type, const InjectContext& context);

    Container* _parent = nullptr;
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::unordered_map<const void*, std::vector<Entry>> _byContract;
    std::vector<Owned> _owned; // in creation order; destroyed newest first
    std::vector<ITickable*> _tickables;
    std::vector<Container*> _subContainers;
    int _liveChildren = 0;
    bool _started = false;
    bool _disposed = false;
};

namespace detail {

template <class D>
struct Dependency {
    static_assert(sizeof(D) == 0, "declare a dependency as T&, T*, std::shared_ptr<T> or std::unique_ptr<T>");
};

template <class T>
struct Dependency<T&> {
    static T& Get(Container& c, const InjectContext& context) {
        return *static_cast<T*>(c.ResolveObject(TypeIdOf<T>(), context, false));
    }
};

template <class T>
struct Dependency<T*> {
    static T* Get(Container& c, const InjectContext& context) {
        return static_cast<T*>(c.ResolveObject(TypeIdOf<T>(), context, true));
    }
};

template <class T>
struct Dependency<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(Container& c, const InjectContext& context) {
        return std::static_pointer_cast<T>(c.ResolveSharedObject(TypeIdOf<T>(), context));
    }
};

template <class T>
struct Dependency<std::unique_ptr<T>> {
    static std::unique_ptr<T> Get(Container& c, const InjectContext& context) {
        return std::unique_ptr<T>(static_cast<T*>(c.ResolveNewObject(TypeIdOf<T>(), context)));
    }
};

template <>
struct Dependency<Container&> {
    static Container& Get(Container& c, const InjectContext&) { return c; }
};

template <class T>
struct InjectListOf {
    using Type = Inject<>;
};
template <class T>
requires requires {
    typename T::Inject;
}
struct InjectListOf<T> {
    using Type = typename T::Inject;
};

template <class... Bases>
inline constexpr std::array<const void*, sizeof...(Bases)> BaseKeys{&TypeTag<Bases>::Id...};

template <class List>
struct BaseKeysOf;
template <class... Bases>
struct BaseKeysOf<Types<Bases...>> {
    static constexpr std::span<const void* const> Get() { return BaseKeys<Bases...>; }
};

template <class T>
std::span<const void* const> ConsumerBasesOf() {
    if constexpr (requires { typename T::ConsumerBases; }) {
        return BaseKeysOf<typename T::ConsumerBases>::Get();
    } else {
        return {};
    }
}

// The context in which T's own dependencies are fetched.
template <class T>
InjectContext ContextFor(const InjectContext* outer) {
    InjectContext context;
    TypeId id = TypeIdOf<T>();
    context.ConsumerKey = id.Key;
    context.ConsumerTypeName = id.Name;
    context.ConsumerBases = ConsumerBasesOf<T>();
    context.Outer = outer;
    return context;
}

// Dependencies are fetched left to right (braced initialisation fixes the order), so singles are
// made, and later destroyed, in a predictable order.
template <class T, class... Args, class... Deps>
T* NewWith(Container& c, const InjectContext* outer, Inject<Deps...>*, Args&&... args) {
    [[maybe_unused]] InjectContext context = ContextFor<T>(outer);
    std::tuple<Args&&..., Deps...> all{std::forward<Args>(args)..., Dependency<Deps>::Get(c, context)...};
    return std::apply(
        [](auto&&... a) {
            // Plain records have no constructor; clang 14 cannot aggregate-initialise with parentheses.
            if constexpr (std::is_aggregate_v<T>) {
                return new T{std::forward<decltype(a)>(a)...};
            } else {
                return new T(std::forward<decltype(a)>(a)...);
            }
        },
        std::move(all));
}

template <class T, class... Args>
T* New(Container& c, const InjectContext* outer, Args&&... args) {
    using List = typename InjectListOf<T>::Type;
    return NewWith<T>(c, outer, static_cast<List*>(nullptr), std::forward<Args>(args)...);
}

template <class C, class R, class... P>
Inject<P...>* InitSignature(R (C::*)(P...));

template <class T>
struct InitListOf {
    using Type = std::remove_pointer_t<decltype(InitSignature(&T::Init))>;
};
template <class T>
requires requires {
    typename T::InitInject;
}
struct InitListOf<T> {
    using Type = typename T::InitInject;
};

template <class T, class... Deps>
void CallInit(Container& c, T& obj, const InjectContext& context, Inject<Deps...>*) {
    std::tuple<Deps...> all{Dependency<Deps>::Get(c, context)...};
    std::apply([&obj](auto&&... a) { obj.Init(std::forward<decltype(a)>(a)...); }, std::move(all));
}

template <class Impl, class C>
Contract ContractOf() {
    static_assert(std::is_base_of_v<C, Impl>, "a binding's concrete type must derive from each contract");
    return {TypeIdOf<C>(), &CastTo<Impl, C>, std::is_same_v<C, Impl> || std::has_virtual_destructor_v<C>};
}

template <class F>
auto CallMaker(F& make, Container& c, const InjectContext& context) {
    if constexpr (std::is_invocable_v<F&, Container&, const InjectContext&>) {
        return make(c, context);
    } else {
        return make(c);
    }
}

template <class F>
struct MadeBy {
    using Result = decltype(CallMaker(std::declval<F&>(), std::declval<Container&>(),
                                      std::declval<const InjectContext&>()));
    static constexpr bool Borrowed = std::is_pointer_v<Result>;
    using Type = typename std::conditional_t<Borrowed, std::pointer_traits<Result>, Result>::element_type;
};

[[noreturn]] void ThrowNullFromMethod(TypeId type);
[[noreturn]] void ThrowBindingError(const std::string& message);

} // namespace detail

// The words that follow a binding's contracts once its concrete type is known.
template <class Impl, bool Sourced>
class BindingBuilder {
public:
    BindingBuilder(Container& container, detail::Binding& binding)
        : _container(container)
        , _binding(binding) {}

    // Also binds the same object under these types.
    template <class... Cs>
    BindingBuilder& As() {
        (_container.AddContract(_binding, detail::ContractOf<Impl, Cs>()), ...);
        return *this;
    }

    // Gives this binding only to these consumer types (and to classes naming them in ConsumerBases);
    // everyone else gets the default binding of the type, here or in a parent.
    template <class... Consumers>
    BindingBuilder& WhenInjectedInto() {
        (_binding.Consumers.push_back(TypeIdOf<Consumers>().Key), ...);
        return *this;
    }

    // Made on first request, owned by the context, handed out by reference.
    BindingBuilder& AsSingle() { return SetLifetime(detail::Lifetime::Single, false); }
    // A single made when the context starts.
    BindingBuilder& AsEager() { return SetLifetime(detail::Lifetime::Single, true); }
    // A new object for every request, owned by whoever asked (unique_ptr or shared_ptr).
    BindingBuilder& AsTransient() { return SetLifetime(detail::Lifetime::Transient, false); }

    // The object comes from `make(Container&)` or `make(Container&, const InjectContext&)`; the
    // container passed is the one holding the binding. A returned std::unique_ptr<Impl> is owned by
    // the context (or by the asker, for AsTransient); a returned Impl* is borrowed, e.g. a component
    // found in the scene, which the scene owns, and is kept for later requests.
    template <class F>
    requires(!Sourced) BindingBuilder<Impl, true> FromMethod(F make) {
        using Made = detail::MadeBy<F>;
        static_assert(std::is_same_v<typename Made::Type, Impl>,
                      "the method must return std::unique_ptr or a pointer of the bound concrete type");
        _binding.Make = [make = std::move(make)](Container& c,
                                                 const InjectContext& context) mutable -> void* {
            auto made = detail::CallMaker(make, c, context);
            if (!made) {
                detail::ThrowNullFromMethod(TypeIdOf<Impl>());
            }
            if constexpr (Made::Borrowed) {
                return made;
            } else {
                return made.release();
            }
        };
        _binding.Destroy = Made::Borrowed ? nullptr : &detail::DeleteAs<Impl>;
        return {_container, _binding};
    }

    // The object is resolved from a child context that `TInstaller` fills the first time it is
    // needed (AsSingle) or when this context starts (AsEager).
    template <class TInstaller>
    requires(!Sourced) BindingBuilder<Impl, true> FromSubContainer() {
        return FromSubContainer([](Container& sub) { sub.Install<TInstaller>(); });
    }
    template <class F>
    requires(!Sourced &&
             std::is_invocable_v<F&, Container&>) BindingBuilder<Impl, true> FromSubContainer(F install) {
        _binding.InstallSubContainer = std::move(install);
        return {_container, _binding};
    }

private:
    BindingBuilder& SetLifetime(detail::Lifetime life, bool eager) {
        if (_binding.Life != detail::Lifetime::Unset) {
            detail::ThrowBindingError("the lifetime of '" + ReadableTypeName<Impl>() + "' is set twice");
        }
        _binding.Life = life;
        _binding.Eager = eager;
        if constexpr (!Sourced) {
            static_assert(!std::is_abstract_v<Impl>,
                          "an interface needs To<Impl>(), FromInstance, FromMethod or FromSubContainer");
            _binding.Make = [](Container& c, const InjectContext& context) -> void* {
                return detail::New<Impl>(c, &context);
            };
            _binding.Destroy = &detail::DeleteAs<Impl>;
        }
        return *this;
    }

    Container& _container;
    detail::Binding& _binding;
};

// The words right after Bind<Contracts...>(): pick the concrete type, or let it be the first contract.
template <class First, class... Rest>
class [[nodiscard]] ContractBuilder {
public:
    explicit ContractBuilder(Container& container)
        : _container(container) {}

    template <class Impl>
    BindingBuilder<Impl> To() {
        return Begin<Impl, false>();
    }

    // The given object: not owned when passed by reference, owned when passed as unique_ptr, shared
    // when passed as shared_ptr.
    template <class T>
    BindingBuilder<T, true> FromInstance(T& object) {
        auto builder = Begin<T, true>();
        _last->Life = detail::Lifetime::Instance;
        _last->Object = &object;
        return builder;
    }
    template <class T>
    BindingBuilder<T, true> FromInstance(std::unique_ptr<T> object) {
        return Adopt(std::shared_ptr<T>(std::move(object)), true);
    }
    // A shared instance is not disposed by the context: others may still be using it.
    template <class T>
    BindingBuilder<T, true> FromInstance(std::shared_ptr<T> object) {
        return Adopt(std::move(object), false);
    }

    template <class F>
    auto FromMethod(F make) {
        return To<typename detail::MadeBy<F>::Type>().FromMethod(std::move(make));
    }
    template <class TInstaller>
    BindingBuilder<First, true> FromSubContainer() {
        return To<First>().template FromSubContainer<TInstaller>();
    }
    template <class F>
    BindingBuilder<First, true> FromSubContainer(F install) {
        return To<First>().FromSubContainer(std::move(install));
    }

    BindingBuilder<First> AsSingle() { return To<First>().AsSingle(); }
    BindingBuilder<First> AsEager() { return To<First>().AsEager(); }
    BindingBuilder<First> AsTransient() { return To<First>().AsTransient(); }
    template <class... Cs>
    BindingBuilder<First> As() {
        return To<First>().template As<Cs...>();
    }
    template <class... Consumers>
    BindingBuilder<First> WhenInjectedInto() {
        return To<First>().template WhenInjectedInto<Consumers...>();
    }

private:
    template <class T>
    BindingBuilder<T, true> Adopt(std::shared_ptr<T> object, bool owned) {
        if (!object) {
            detail::ThrowBindingError("a null instance is bound to '" + ReadableTypeName<First>() + "'");
        }
        auto builder = FromInstance(*object);
        _container.AdoptInstance(*_last, std::move(object), owned);
        return builder;
    }

    template <class Impl, bool Sourced>
    BindingBuilder<Impl, Sourced> Begin() {
        _last = &_container.AddBinding(TypeIdOf<Impl>());
        if constexpr (std::is_base_of_v<IDisposable, Impl>) {
            _last->ToDisposable = &detail::DisposableOf<Impl>;
        }
        BindingBuilder<Impl, Sourced> builder(_container, *_last);
        builder.template As<First, Rest...>();
        return builder;
    }

    Container& _container;
    detail::Binding* _last = nullptr;
};

template <class First, class... Rest>
ContractBuilder<First, Rest...> Container::Bind() {
    return ContractBuilder<First, Rest...>(*this);
}

template <class TPool>
BindingBuilder<TPool, true> Container::BindMemoryPool(typename TPool::Maker make,
                                                      typename TPool::Hooks hooks) {
    return Bind<TPool>().FromMethod([make = std::move(make), hooks = std::move(hooks)](Container& c) {
        return std::make_unique<TPool>(c, make, hooks);
    });
}

template <class TInstaller>
void Container::Install() {
    auto installer = Instantiate<TInstaller>();
    installer->InstallBindings(*this);
}

template <class T>
T& Container::Resolve() {
    return detail::Dependency<T&>::Get(*this, InjectContext{});
}

template <class T>
T* Container::TryResolve() {
    return detail::Dependency<T*>::Get(*this, InjectContext{});
}

template <class T>
std::shared_ptr<T> Container::ResolveShared() {
    return detail::Dependency<std::shared_ptr<T>>::Get(*this, InjectContext{});
}

template <class T>
std::unique_ptr<T> Container::ResolveNew() {
    return detail::Dependency<std::unique_ptr<T>>::Get(*this, InjectContext{});
}

template <class T, class... Args>
std::unique_ptr<T> Container::Instantiate(Args&&... args) {
    return std::unique_ptr<T>(detail::New<T>(*this, nullptr, std::forward<Args>(args)...));
}

template <class T>
void Container::InjectInto(T& obj, InjectTarget target) {
    if constexpr (
        requires { typename T::InitInject; } || requires { &T::Init; }) {
        InjectContext context = detail::ContextFor<T>(nullptr);
        context.Target = target;
        using List = typename detail::InitListOf<T>::Type;
        detail::CallInit(*this, obj, context, static_cast<List*>(nullptr));
    }
}

} // namespace engine::di
