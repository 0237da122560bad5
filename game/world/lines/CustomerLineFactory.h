#pragma once

#include "game/model/places/ICustomerLine.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/FeatureLoggingLevel.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/lines/LineStartWatch.h"

#include "engine/di/ITickable.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace App {

// What both line factories share: each line gets an id, the one logger of the factory's lines, and
// a place in the frame watch that moves its end when its start moves. Bind a factory as a tickable
// as well as its seam, so the watch runs once a frame.
template <class TLine, class TSeam>
class CustomerLineFactory : public TSeam, public engine::di::ITickable {
public:
    CustomerLineFactory(IIdGenerator<std::int64_t>& idGenerator,
                        Quillaret::Common::FeatureLogger::Factory& loggerFactory)
        : _idGenerator(idGenerator)
        , _loggerFactory(loggerFactory) {}

    std::unique_ptr<AppData::Entities::ICustomerLine> Create(engine::core::Transform& at) override {
        // Made by the first line, then shared: one logger however many lines there are.
        if (_logger == nullptr) {
            _logger =
                _loggerFactory.Create("BaseCustomerLine", Quillaret::Common::FeatureLoggingLevel::Warning);
        }
        auto line = std::make_unique<TLine>(at, _idGenerator, _logger);
        _watch.Add(*line);
        return line;
    }

    void Tick() override { _watch.CheckAll(); }

    // The lines still alive as of the last look, and those made since.
    std::size_t WatchedLines() const { return _watch.Count(); }

private:
    IIdGenerator<std::int64_t>& _idGenerator;
    Quillaret::Common::FeatureLogger::Factory& _loggerFactory;
    std::shared_ptr<Quillaret::Common::IFeatureLogger> _logger;
    LineStartWatch _watch;
};

} // namespace App
