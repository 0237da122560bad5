#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::content {
class ContentNode;
}

namespace engine::bt {

// A copy of a list variable's elements, taken when an iterator starts, so a list that changes
// while it is being walked cannot move under the walk. Keeps its capacity between walks.
class IListSnapshot {
public:
    virtual ~IListSnapshot() = default;
    virtual void Take(const void* list) = 0;
    virtual std::size_t Size() const = 0;
    // Writes element `index` into storage of the element type.
    virtual void CopyElement(std::size_t index, void* element) const = 0;
    // Drops the held elements (releasing any shared ownership), keeping the capacity.
    virtual void Clear() = 0;
};

// One type a blackboard variable can have, known by the name tree files use ("float", "Vec3",
// "IPathFinder", "List<BaseTask>"). Made by TaskRegistry; the functions work on type-erased storage.
struct BlackboardType {
    std::string Name;
    std::type_index Type = typeid(void);
    std::shared_ptr<void> (*MakeDefault)() = nullptr;
    std::shared_ptr<void> (*MakeCopy)(const void* value) = nullptr;
    // Reads a constant from a tree file into storage of this type; null for types without constants
    // (only the engine's value types have them: float, int, bool, Vec3).
    void (*ReadConstant)(const content::ContentNode& value, void* storage) = nullptr;

    // Lists only: the element type and the snapshot/emptiness helpers.
    const BlackboardType* Element = nullptr;
    bool (*IsEmpty)(const void* list) = nullptr;
    std::unique_ptr<IListSnapshot> (*MakeSnapshot)() = nullptr;

    bool IsList() const { return Element != nullptr; }
};

namespace detail {

template <class T>
std::shared_ptr<void> MakeDefault() {
    return std::make_shared<T>();
}

template <class T>
std::shared_ptr<void> MakeCopy(const void* value) {
    return std::make_shared<T>(*static_cast<const T*>(value));
}

template <class TList>
class ListSnapshot final : public IListSnapshot {
public:
    using Element = typename TList::value_type;

    ListSnapshot() { _items.reserve(16); }
    void Take(const void* list) override {
        _items.clear();
        for (const auto& item : *static_cast<const TList*>(list)) {
            _items.push_back(item);
        }
    }
    std::size_t Size() const override { return _items.size(); }
    void CopyElement(std::size_t index, void* element) const override {
        *static_cast<Element*>(element) = _items[index];
    }
    void Clear() override { _items.clear(); }

private:
    std::vector<Element> _items;
};

template <class TList>
bool IsEmpty(const void* list) {
    const auto& items = *static_cast<const TList*>(list);
    return items.begin() == items.end();
}

template <class TList>
std::unique_ptr<IListSnapshot> MakeSnapshot() {
    return std::make_unique<ListSnapshot<TList>>();
}

} // namespace detail

} // namespace engine::bt
