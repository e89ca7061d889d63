#pragma once
// What the three kinds of saved value share: the value in memory, its change announcement, its
// changed flag, and the load and save through the store under the kind's key. A kind supplies its
// authored default, its range (Clamp) and its key.

#include "engine/core/event.h"
#include "modules/save_value/base_save_value.h"

namespace Loomwork::Modules::SaveValueSystem {

template <class T>
class SaveValue : public BaseSaveValue {
public:
    T CurrentValue() const { return _currentValue; }
    bool HasChanged() const override { return _hasChanged; }
    // Raised with the new value by every change and by set-up.
    Engine::Event<T> OnValueChanged;

    // Clamps, stores, announces and marks the value changed, even when it is the value held.
    // A float not-a-number is refused with a warning: it would pass any range unclamped.
    void SetValue(T value);

    // A stored value outside the range is clamped in memory only, until the value changes; a
    // stored float not-a-number gives the default, with a warning.
    void Setup(Engine::SaveStore& store) override;
    void Save() override;

protected:
    // The kind's range; the value as it is for a kind without one.
    virtual T Clamp(T value) const { return value; }
    // The value of a first run, as authored.
    virtual T DefaultValue() const = 0;

private:
    // Clamps, stores and announces; leaves the changed flag alone.
    void SetCurrentValue(T value);

    bool _hasChanged = false;
    T _currentValue{};
};

extern template class SaveValue<bool>;
extern template class SaveValue<int>;
extern template class SaveValue<float>;

} // namespace Loomwork::Modules::SaveValueSystem
