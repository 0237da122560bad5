#pragma once

namespace engine::rx {

// Something that stops or releases on request. Disposing twice must be harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine::rx
