#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveCollection.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class Tool;
class ToolsStorage;
} // namespace AppData::Entities

namespace AppData::Bots {

// What the tool-rental bot reads of the tool rental's state: the tools offered in the shop, the tool
// storage and the number of tools owned (in storage plus rented out). The tool-rental state implements it.
class IToolRentalTools {
public:
    virtual ~IToolRentalTools() = default;
    virtual const engine::rx::ReactiveCollection<std::shared_ptr<Entities::Tool>>& ToolShop() const = 0;
    virtual const Entities::ToolsStorage& ToolStorage() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& ToolsOwned() const = 0;
};

} // namespace AppData::Bots
