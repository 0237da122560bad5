#pragma once

namespace engine::di {

class Container;

// Makes a group of bindings. Any class with this method can be installed; the interface is for
// contexts that keep a runtime list of installers.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace engine::di
