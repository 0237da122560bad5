#pragma once

#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

#include <memory>
#include <stdexcept>

namespace engine::io {

// One request under way. The frame loop polls IsDone() once a frame (for instance from a WaitUntil);
// each poll moves the transfer on without blocking. Destroying an unfinished operation cancels it.
class IHttpOperation {
public:
    virtual ~IHttpOperation() = default;
    virtual bool IsDone() = 0;
    // Blocks until the operation is done; for tools and tests, never the frame loop.
    virtual void Wait() = 0;
    // The final response; throws std::logic_error before IsDone() has returned true.
    virtual const HttpResponse& Response() const = 0;
};

// The HTTP port of the engine: the game's clock makes its GET through it, tests script it.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual std::unique_ptr<IHttpOperation> Get(const HttpRequest& request) = 0;
};

// An operation whose response is known from the start (a refused request, a scripted answer).
class ReadyHttpOperation final : public IHttpOperation {
public:
    explicit ReadyHttpOperation(HttpResponse response, int pollsUntilDone = 0)
        : _response(std::move(response))
        , _pollsLeft(pollsUntilDone) {}

    bool IsDone() override {
        if (_pollsLeft > 0) {
            --_pollsLeft;
            return false;
        }
        return true;
    }
    void Wait() override { _pollsLeft = 0; }
    const HttpResponse& Response() const override {
        if (_pollsLeft > 0) {
            throw std::logic_error("the HTTP response was read before the request was done");
        }
        return _response;
    }

private:
    HttpResponse _response;
    int _pollsLeft;
};

} // namespace engine::io
