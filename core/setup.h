#pragma once
// How the root manager sets up and saves the framework managers below it.

namespace Loomwork::Core {

class LoomworkManager;

class ISetup {
public:
    virtual ~ISetup() = default;
    virtual void Setup(LoomworkManager& manager) = 0;
};

class ISave {
public:
    virtual ~ISave() = default;
    virtual void Save() = 0;
};

} // namespace Loomwork::Core
