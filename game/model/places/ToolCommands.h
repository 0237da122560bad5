#pragma once

// The tool rental's commands that a tool sends about itself. Each tool builds its five once and sends
// the same objects again; the reply is true when the rental carried the command out.

namespace AppData::Entities {
class Tool;
}

namespace App::ToolRental::Commands {

struct ToolCommand {
    explicit ToolCommand(AppData::Entities::Tool& tool)
        : Tool(tool) {}
    AppData::Entities::Tool& Tool;
};

// From the shop into the storage.
struct BuyToolCommand : ToolCommand {
    using Reply = bool;
    using ToolCommand::ToolCommand;
};

// A customer takes it out of the storage.
struct RentToolCommand : ToolCommand {
    using Reply = bool;
    using ToolCommand::ToolCommand;
};

// A customer brings it back into the storage.
struct ReturnToolCommand : ToolCommand {
    using Reply = bool;
    using ToolCommand::ToolCommand;
};

// Thrown away.
struct ScrapToolCommand : ToolCommand {
    using Reply = bool;
    using ToolCommand::ToolCommand;
};

// Counted as used by a customer.
struct UseToolCommand : ToolCommand {
    using Reply = bool;
    using ToolCommand::ToolCommand;
};

} // namespace App::ToolRental::Commands
