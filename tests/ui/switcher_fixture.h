#pragma once
// A switcher as screens hold it: a container 120 wide that catches the finger, with a handle 50
// wide inside, so the handle sits at x = 15 when on and -15 when off (60 - 25 - 20).

#include "ui_fixture.h"

#include "ui/switcher.h"

namespace Loomwork::UI::Testing {

class SwitcherTest : public UiFrameworkTest {
protected:
    // `author` sets fields before the switcher is created and enabled.
    template <class T = Switcher, class F>
    T* CreateSwitcher(F&& author)
    {
        Engine::RectTransform* track = Element("Switch", nullptr, {}, {120, 64});
        track->gameObject().SetActive(false);
        auto* container = track->gameObject().AddComponent<Engine::Image>();
        handleRect = Element("Handle", &track->gameObject(), {}, {50, 50});
        handleImage = handleRect->gameObject().AddComponent<Engine::Image>();
        handleImage->raycastTarget = false;
        auto* switcher = track->gameObject().AddComponent<T>();
        switcher->container = container;
        switcher->handle = handleImage;
        author(*switcher);
        changes.clear();
        switcher->OnValueChanged.Add([this](bool on) { changes.push_back(on); });
        track->gameObject().SetActive(true);
        return switcher;
    }
    template <class T = Switcher>
    T* CreateSwitcher()
    {
        return CreateSwitcher<T>([](T&) {});
    }
    float HandleX() const { return handleRect->anchoredPosition.x; }
    Engine::Color HandleColor() const { return handleImage->color; }
    // Presses the switch's middle, moves by `dx` screen pixels in steps, and lets go there.
    void Drag(float dx)
    {
        Engine::Vec2 at = Screen({0, 0});
        Press(at);
        for (int i = 1; i <= 4; ++i) MoveTo(at + Engine::Vec2{dx * float(i) / 4, 0});
        Release(at + Engine::Vec2{dx, 0});
    }

    Engine::RectTransform* handleRect = nullptr;
    Engine::Image* handleImage = nullptr;
    std::vector<bool> changes;
};

} // namespace Loomwork::UI::Testing
