#include "engine/input/finger_event.h"

#include <algorithm>

namespace Engine {

int FingerEvent::Add(Handler handler)
{
    int id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return id;
}

void FingerEvent::Remove(int id)
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](auto& e) { return e->id == id; });
    if (it == _entries.end()) return;
    (*it)->removed = true;
    _entries.erase(it);
}

void FingerEvent::Invoke(Finger& finger)
{
    // The snapshot keeps each handler alive while it runs, even if it removes itself.
    auto entries = _entries;
    for (auto& entry : entries)
        if (!entry->removed) entry->handler(finger);
}

} // namespace Engine
