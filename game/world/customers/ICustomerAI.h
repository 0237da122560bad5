#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace AppData::Entities {
class ICustomerLine;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

// One errand of a customer (renting a tool, picking parts, paying, returning the tool, buying at the
// parts department), as the customer's tree tasks drive it: choose a line, walk to its end, join it,
// wait for the head, run the timed service, leave. Lines are held shared, so a line the customer
// still walks to or waits in outlives its owner leaving the yard.
class ICustomerAI {
public:
    using Line = std::shared_ptr<AppData::Entities::ICustomerLine>;

    virtual ~ICustomerAI() = default;

    virtual Quillaret::Common::IFeatureLogger& Logger() = 0;
    virtual void SetLogger(std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) = 0;

    // Whether this customer may join `line` now (false for no line).
    virtual bool CanGetInLine(const Line& line) = 0;
    // The point and the number of this customer's slot in a line it is in.
    virtual glm::vec3 LineWorldPosition(const Line& line) = 0;
    virtual int LinePosition(const Line& line) = 0;
    // Chooses a line for this errand; null when there is none.
    virtual Line GetLine() = 0;
    virtual void EnterLine(const Line& line) = 0;
    virtual void ExitLine(const Line& line) = 0;

    // The timed service at the head of the line, and whether the service started last is done.
    virtual void TakeItem(float seconds) = 0;
    virtual bool TakeItemCompleted() = 0;
    virtual void ReturnItem(float seconds) = 0;
    virtual bool ReturnItemCompleted() = 0;

    // Where the customer's figure stands.
    virtual glm::vec3 CustomerPosition() = 0;
    // How many parts the customer came for.
    virtual int PartsToBuy() = 0;
    // One step of the walk; true once no route is left.
    virtual bool Travel() = 0;
    // A straight walk, or a walk along the walkers' waypoints, to `destination`.
    virtual void SetDestinationDirect(const glm::vec3& destination) = 0;
    virtual void SetDestination(const glm::vec3& destination) = 0;
    virtual bool ReachedDestination() = 0;
};

} // namespace App
