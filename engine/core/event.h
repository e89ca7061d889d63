#pragma once
// Multicast callbacks: the On... announcements of the engine and the framework, the UI's listeners,
// the touch library's finger events. Handlers are called in the order they were added; a handler
// may add or remove handlers (itself included) while it runs: one removed is not called again in
// that call, one added is first called by the next one.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove; ids start at 1, so 0 can stand for "none".
    int Add(Handler handler)
    {
        int id = _nextId++;
        _handlers.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    // An unknown id (or 0) changes nothing.
    void Remove(int id)
    {
        for (auto& e : _handlers)
            if (e->id == id) e->live = false;
        std::erase_if(_handlers, [id](const auto& e) { return e->id == id; });
    }
    void Clear()
    {
        for (auto& e : _handlers) e->live = false;
        _handlers.clear();
    }
    void Invoke(Args... args)
    {
        // The copy keeps each handler alive while it runs, even if it removes itself.
        auto snapshot = _handlers;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

private:
    struct Entry {
        int id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _handlers;
    int _nextId = 1;
};

} // namespace Engine
