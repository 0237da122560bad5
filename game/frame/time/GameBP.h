#pragma once

namespace App {

// A stage-wide record the stage context binds for completeness; nothing reads it.
struct GameBP {};

} // namespace App
