#pragma once

// What the stage's rules own of its record: the upgrades bought, the vehicles standing in the yard and
// the vehicles paid for that are not in the yard yet. Each writer replaces its lists of the record at
// every save.

#include "game/records/IStageRecordWriter.h"

#include "engine/di/Inject.h"

namespace App::Upgrades {
class UpgradeState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Marketplace {
class MarketplaceState;
}
namespace App::Jobs {
class JobsState;
}

namespace App::Save {

class SaveSystem;

// One record per bought upgrade, in the registry's order.
class UpgradeRecordWriter final : public IStageRecordWriter {
public:
    explicit UpgradeRecordWriter(Upgrades::UpgradeState& upgrades)
        : _upgrades(upgrades) {}
    void Write(StageSD& stage) override;

private:
    Upgrades::UpgradeState& _upgrades;
};

// One record per vehicle in the yard, in the order they were parked; then one per vehicle on a
// forklift's forks on its way to the spot it reserved (it stands in that spot after a restart); then,
// in spot order, one per stripped vehicle still standing in its spot, without parts (its trip to the
// crusher is posted again at the restart).
class YardRecordWriter final : public IStageRecordWriter {
public:
    YardRecordWriter(Junkyard::JunkyardState& yard, Jobs::JobsState& jobs,
                     Marketplace::MarketplaceState& marketplace)
        : _yard(yard)
        , _jobs(jobs)
        , _marketplace(marketplace) {}
    void Write(StageSD& stage) override;

private:
    Junkyard::JunkyardState& _yard;
    Jobs::JobsState& _jobs;
    Marketplace::MarketplaceState& _marketplace;
};

// The pickup queue: the vehicles whose tow truck is on its way, then those delivered that are neither
// in a spot nor on their way to one, so a paid vehicle is fetched again after a restart instead of lost.
class PickupQueueRecordWriter final : public IStageRecordWriter {
public:
    PickupQueueRecordWriter(Jobs::JobsState& jobs, Marketplace::MarketplaceState& marketplace)
        : _jobs(jobs)
        , _marketplace(marketplace) {}
    void Write(StageSD& stage) override;

private:
    Jobs::JobsState& _jobs;
    Marketplace::MarketplaceState& _marketplace;
};

// The values of the scrap cubes, first those on the pile, then those at the crushers (on the forks
// too), then those still to be made: one per stripped vehicle lifted out of its spot for a crusher or
// in one. All lie on the pile after a restart.
class ScrapRecordWriter final : public IStageRecordWriter {
public:
    ScrapRecordWriter(Junkyard::JunkyardState& yard, Jobs::JobsState& jobs)
        : _yard(yard)
        , _jobs(jobs) {}
    void Write(StageSD& stage) override;

private:
    Junkyard::JunkyardState& _yard;
    Jobs::JobsState& _jobs;
};

class PartsShopRecordWriter;
class ToolRentalRecordWriter;
class MissionsRecordWriter;

// Hands the stage's saver the writer of every state that owns a part of the stage record.
class StageInventoryWriters {
public:
    using Inject = engine::di::Inject<SaveSystem&, Upgrades::UpgradeState&, Junkyard::JunkyardState&,
                                      Jobs::JobsState&, Marketplace::MarketplaceState&,
                                      PartsShopRecordWriter&, ToolRentalRecordWriter&, MissionsRecordWriter&>;
    StageInventoryWriters(SaveSystem& saver, Upgrades::UpgradeState& upgrades, Junkyard::JunkyardState& yard,
                          Jobs::JobsState& jobs, Marketplace::MarketplaceState& marketplace,
                          PartsShopRecordWriter& partsShop, ToolRentalRecordWriter& toolRental,
                          MissionsRecordWriter& missions);
    StageInventoryWriters(const StageInventoryWriters&) = delete;
    StageInventoryWriters& operator=(const StageInventoryWriters&) = delete;

private:
    UpgradeRecordWriter _upgrades;
    YardRecordWriter _yard;
    PickupQueueRecordWriter _pickups;
    ScrapRecordWriter _scrap;
};

} // namespace App::Save
