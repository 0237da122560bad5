#pragma once

// Finds a tool by identity among the rental's shared tools: the commands name the tool itself.

#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"

#include "engine/rx/ReactiveCollection.h"

#include <memory>

namespace App::ToolRental {

// The index of `tool` in `tools`, or -1.
inline int IndexOfTool(const engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Tool>>& tools,
                       const AppData::Entities::Tool& tool) {
    for (int i = 0; i < tools.Count(); ++i) {
        if (tools[i].get() == &tool) {
            return i;
        }
    }
    return -1;
}

// The storage's own handle on `tool`; null when the tool is not stored.
inline std::shared_ptr<AppData::Entities::Tool> FindStoredTool(const AppData::Entities::ToolsStorage& storage,
                                                               const AppData::Entities::Tool& tool) {
    for (const auto& container : storage.Containers) {
        const int index = IndexOfTool(container->Items, tool);
        if (index >= 0) {
            return container->Items[index];
        }
    }
    return nullptr;
}

} // namespace App::ToolRental
