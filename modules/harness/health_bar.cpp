/*
 * Keeps a slider and a text in step with a health by two routes: a callback added on enabling and
 * a comparison made once a frame. Both end in Show, which reads the health afresh and records the
 * pair it drew, so the frame check redraws only on a difference.
 */
#include "modules/harness/health_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "gameplay/health.h"

namespace Loomwork::Test {

void HealthBar::Describe(Engine::FieldVisitor& v) { v("health", health)("slider", slider)("label", label); }

std::string HealthBar::Format(int current, int maximum)
{
    return std::to_string(current) + " / " + std::to_string(maximum);
}

void HealthBar::OnEnable()
{
    Gameplay::Health* h = health.Get();
    if (!h) {
        Engine::Log::Error("HealthBar '" + gameObject().Path() + "': health is not set; the bar shows nothing");
        return;
    }
    if (!slider) Engine::Log::Error("HealthBar '" + gameObject().Path() + "': slider is not set; there is no bar");
    if (slider) slider->interactable = false;
    // Kept apart from `health`, so that disabling takes the callback off the object it was added
    // to, even if `health` has been reassigned since.
    _listened = h;
    Engine::Ref<HealthBar> self(this);
    _listener = h->OnHealthChanged.Add([self](int) {
        if (self) self->Show();
    });
    Show();
}

void HealthBar::OnDisable()
{
    if (Gameplay::Health* h = _listened.Get()) h->OnHealthChanged.Remove(_listener);
    _listened.Reset();
    _listener = 0;
}

void HealthBar::LateUpdate()
{
    Gameplay::Health* h = _listened.Get();
    // A maximum going from 100 to 120 differs from `_shownMax` and redraws once; Show then stores
    // 120 and the check goes quiet.
    if (h && (h->MaxHealth() != _shownMax || h->CurrentHealth() != _shownCurrent)) Show();
}

void HealthBar::Show()
{
    Gameplay::Health* h = _listened.Get();
    if (!h) return;
    _shownCurrent = h->CurrentHealth();
    _shownMax = h->MaxHealth();
    if (Engine::Slider* s = slider.Get()) {
        s->SetValueWithoutNotify(h->GetHealthRatio());
    }
    if (Engine::Text* t = label.Get()) t->text = Format(_shownCurrent, _shownMax);
}

} // namespace Loomwork::Test
