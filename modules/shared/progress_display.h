#pragma once
// What the wallet and score displays share: while enabled, they follow one callback of the asset
// they show; when disabled, they stop following it, even when the authored asset or type changed
// in between. A display without an asset says so once and shows nothing.

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/shared/base_display.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Loomwork::Modules::Shared {

template <class T>
class ProgressDisplay : public BaseDisplay {
protected:
    // `assetNoun` names the asset in the missing-asset line: "wallet", "score".
    explicit ProgressDisplay(std::string_view assetNoun) : _assetNoun(assetNoun) {}

    // The authored asset; null when none is set.
    virtual const std::shared_ptr<T>& Shown() const = 0;
    // Listens to the callback this display follows, shows the value now, and gives what stops listening.
    virtual std::function<void()> Follow(T& shown) = 0;

    template <class... Args, class Handler>
    static std::function<void()> Listen(Engine::Event<Args...>& event, Handler handler)
    {
        int id = event.Add(std::move(handler));
        return [&event, id] { event.Remove(id); };
    }

    void OnEnable() override
    {
        const std::shared_ptr<T>& shown = Shown();
        if (!shown) {
            // Once per display: it is enabled again with every menu that shows it.
            if (!_reportedMissing)
                Engine::Log::Error(std::string(TypeName()) + " '" + gameObject().Path() + "': no " +
                                   std::string(_assetNoun) + " is set; it shows nothing");
            _reportedMissing = true;
            return;
        }
        _listened = shown;
        _stopListening = Follow(*_listened);
    }

    void OnDisable() override
    {
        if (!_listened) return;
        _stopListening();
        _stopListening = nullptr;
        _listened.reset();
    }

private:
    std::string_view _assetNoun;
    std::shared_ptr<T> _listened; // keeps alive the callback that _stopListening refers to
    std::function<void()> _stopListening;
    bool _reportedMissing = false;
};

} // namespace Loomwork::Modules::Shared
