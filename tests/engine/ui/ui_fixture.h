#pragma once
// A headless runtime with one canvas on the default 540 x 960 screen: 1080 x 1920 canvas units at
// half a pixel each, the canvas origin at the screen centre. Helpers build elements and drive
// fingers through the input queue, one frame per step.

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/headless_fixture.h"

#include <string>

namespace Engine::Testing {

class UiTest : public HeadlessTest {
protected:
    UiTest()
    {
        canvasObject = Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An element under `parent` (the canvas by default) with the given rectangle fields.
    RectTransform* Element(const std::string& name, GameObject* parent = nullptr, Vec2 anchoredPosition = {},
                           Vec2 size = {100, 100}, Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                           Vec2 pivot = {0.5f, 0.5f})
    {
        auto* object = Create(name, parent ? parent : canvasObject);
        auto* r = object->AddComponent<RectTransform>();
        r->anchoredPosition = anchoredPosition;
        r->sizeDelta = size;
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        return r;
    }
    // A centred element with an image that catches pointers.
    Image* Panel(const std::string& name, GameObject* parent = nullptr, Vec2 position = {}, Vec2 size = {200, 200})
    {
        return Element(name, parent, position, size)->gameObject().AddComponent<Image>();
    }

    UiSystem& ui() { return runtime().Service<UiSystem>(); }
    // The screen pixel of a point in canvas units.
    static Vec2 Screen(Vec2 canvasPoint) { return canvasPoint * 0.5f + Vec2{270, 480}; }

    void Push(const InputEvent& e) { runtime().Service<Input>().Push(e); }
    void Press(Vec2 screen, int finger = 0)
    {
        Push(InputEvent::PointerDown(finger, screen));
        StepFrames(1);
    }
    void MoveTo(Vec2 screen, int finger = 0)
    {
        Push(InputEvent::PointerMove(finger, screen));
        StepFrames(1);
    }
    void Release(Vec2 screen, int finger = 0)
    {
        Push(InputEvent::PointerUp(finger, screen));
        StepFrames(1);
    }
    void Tap(Vec2 screen)
    {
        Press(screen);
        Release(screen);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace Engine::Testing
