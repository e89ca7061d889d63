#pragma once
// A multicast notification of the touch library. Handlers are added and removed by id, also from
// inside a handler: one removed during a dispatch is not called any more, one added during a
// dispatch is first called at the next one.

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Finger;

class FingerEvent {
public:
    using Handler = std::function<void(Finger&)>;

    int Add(Handler handler);
    void Remove(int id);
    void Invoke(Finger& finger);
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        int id;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 1;
};

} // namespace Engine
