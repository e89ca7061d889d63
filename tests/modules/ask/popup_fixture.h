#pragma once
// PopupTest: a root manager with a screen canvas below it, to which a test adds the ask or the
// notification manager and its popup, built like the shipped ones: a full-screen fade of 0.2 s
// and a panel that pops from scale 0 in 0.2 s (both items on real time, none playing at start).
// Fingers go through the input queue, one frame per step, on the default 540 x 960 screen.

#include "support/framework_fixture.h"

#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/text.h"
#include "modules/animation/fade_animation_item.h"
#include "modules/animation/scale_animation_item.h"

#include <functional>
#include <string>

namespace Loomwork::Testing {

class PopupTest : public FrameworkTest {
protected:
    static constexpr float ItemSeconds = 0.2f;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The answer buttons are copies of a template.
        Engine::RegisterUiTypes(runtime().Service<Engine::TypeRegistry>());
    }

    // The root with a canvas "Popups" below it; `build` adds to the canvas before the root's set-up.
    Core::LoomworkManager* CreatePopupRoot(const std::function<void(Engine::GameObject& canvas)>& build)
    {
        return CreateRoot([&](Engine::GameObject& root) {
            Engine::GameObject* canvas = Create("Popups", &root);
            canvas->AddComponent<Engine::Canvas>()->sortingOrder = 200;
            build(*canvas);
        });
    }

    Engine::RectTransform* Element(const std::string& name, Engine::GameObject& parent, Engine::Vec2 position = {},
                                   Engine::Vec2 size = {100, 100}, bool stretch = false)
    {
        auto* rect = Create(name, &parent)->AddComponent<Engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = stretch ? Engine::Vec2{} : size;
        if (stretch) rect->anchorMin = {0, 0}, rect->anchorMax = {1, 1};
        return rect;
    }

    // A full-screen popup object with its fade, and a panel in it with its scale pop.
    Engine::GameObject* PopupBody(const std::string& name, Engine::GameObject& parent, Engine::Vec2 panelPosition,
                                  Engine::Vec2 panelSize, Engine::GameObject** panel)
    {
        Engine::GameObject* popup = &Element(name, parent, {}, {}, true)->gameObject();
        auto* fade = popup->AddComponent<Modules::AnimationSystem::FadeAnimationItem>();
        fade->duration = ItemSeconds;
        fade->playAtStart = false;
        Engine::RectTransform* body = Element("Panel", *popup, panelPosition, panelSize);
        body->gameObject().AddComponent<Engine::Image>()->shape = Engine::SpriteShape::RoundedRect;
        auto* pop = body->gameObject().AddComponent<Modules::AnimationSystem::ScaleAnimationItem>();
        pop->target = body;
        pop->duration = ItemSeconds;
        pop->playAtStart = false;
        *panel = &body->gameObject();
        return popup;
    }

    static Engine::Vec2 Centre(const Engine::RectTransform& rect)
    {
        Engine::Rect r = rect.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Push(const Engine::InputEvent& e) { runtime().Service<Engine::Input>().Push(e); }
    void Press(Engine::Vec2 at) { Push(Engine::InputEvent::PointerDown(0, at)), StepFrames(1); }
    void MoveTo(Engine::Vec2 at) { Push(Engine::InputEvent::PointerMove(0, at)), StepFrames(1); }
    void Release(Engine::Vec2 at) { Push(Engine::InputEvent::PointerUp(0, at)), StepFrames(1); }
    void Tap(Engine::Vec2 at) { Press(at), Release(at); }
    void Tap(const Engine::RectTransform& rect) { Tap(Centre(rect)); }
};

} // namespace Loomwork::Testing
