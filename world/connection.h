#pragma once
// What a connection line finds at its tip: an object with a place in the world.

namespace Engine {
class Transform;
}

namespace Korvend::World {

class IConnection {
public:
    virtual ~IConnection() = default;
    virtual Engine::Transform& Placement() const = 0;
};

} // namespace Korvend::World
