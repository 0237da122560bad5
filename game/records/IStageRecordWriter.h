#pragma once

namespace App::Save {

struct StageSD;

// Copies one feature's live state into the stage record just before it is written (the statistics,
// upgrades, missions, tools, parts, vehicles, scrap cubes). Each writer replaces the fields it owns.
class IStageRecordWriter {
public:
    virtual ~IStageRecordWriter() = default;
    virtual void Write(StageSD& stage) = 0;
};

} // namespace App::Save
