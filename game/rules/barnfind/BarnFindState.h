#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class BarnFindAD;
}

namespace App::BarnFind {

// The barn-find offers of the stage; nothing here is saved.
class BarnFindState {
public:
    using BarnFindList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::BarnFindAD>>;

    using Inject = engine::di::Inject<>;
    BarnFindState() = default;
    BarnFindState(const BarnFindState&) = delete;
    BarnFindState& operator=(const BarnFindState&) = delete;

    // Every offer whatever its state, until its truck has left.
    BarnFindList BarnFinds;
    // Barn-find vehicles dropped into the yard; raised by the yard's drop rule.
    engine::rx::ReactiveProperty<int> AcceptedBarnFinds{0};
    engine::rx::Subject<std::shared_ptr<AppData::Entities::BarnFindAD>> BarnFindAccepted;

    // First offer with that id, or null.
    std::shared_ptr<AppData::Entities::BarnFindAD> FindById(std::int64_t id) const;
    // True while an offer is on its way or waiting for the player's answer.
    bool HasOpenBarnFind() const;
};

} // namespace App::BarnFind
