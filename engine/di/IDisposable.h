#pragma once

namespace engine::di {

// Objects a context owns are disposed when it dies, newest first, before any of them is destroyed,
// so each can still unhook itself from the others.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine::di
