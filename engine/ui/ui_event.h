#pragma once
// A multicast callback of the UI (a button's click, a slider's change), under the listener names
// its callers use; changes made from inside a listener follow Event's rule.

#include "engine/core/event.h"

#include <cstddef>
#include <utility>

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = typename Event<Args...>::Handler;

    // Returns an id for RemoveListener; never 0.
    int AddListener(Listener listener) { return _event.Add(std::move(listener)); }
    void RemoveListener(int id) { _event.Remove(id); }
    void RemoveAllListeners() { _event.Clear(); }
    void Invoke(Args... args) { _event.Invoke(args...); }
    std::size_t Count() const { return _event.Count(); }

private:
    Event<Args...> _event;
};

} // namespace Engine
