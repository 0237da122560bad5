#pragma once

namespace App {

// What a mission row asks of the panel it sits in: lay its rows out again after one changed size or
// place.
class IMissionsLayout {
public:
    virtual ~IMissionsLayout() = default;
    virtual void RebuildLayout() = 0;
};

} // namespace App
