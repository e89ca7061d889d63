#pragma once
// A multicast callback of the UI (a button's click, a slider's change). Listeners are added and
// removed by id, also from inside a listener: one removed during a dispatch is not called any more,
// one added during a dispatch is first called at the next one.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener)
    {
        int id = _nextId++;
        _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }
    void RemoveListener(int id)
    {
        for (auto& e : _entries)
            if (e->id == id) e->removed = true;
        std::erase_if(_entries, [id](auto& e) { return e->id == id; });
    }
    void RemoveAllListeners()
    {
        for (auto& e : _entries) e->removed = true;
        _entries.clear();
    }
    void Invoke(Args... args)
    {
        auto entries = _entries;
        for (auto& e : entries)
            if (!e->removed) e->listener(args...);
    }
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 1;
};

} // namespace Engine
