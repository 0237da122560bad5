#pragma once

namespace App::Junkyard::Commands {

// Sent whenever a yard part is taken, reserved or released, so the yard recounts its free parts.
struct YardPartsUpdatedCommand {
    using Reply = bool;
};

} // namespace App::Junkyard::Commands
