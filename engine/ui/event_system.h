#pragma once
// EventSystem: turns fingers into UI pointer events (`runtime.Service<EventSystem>()`; every Canvas
// makes it). It listens to the touch library, so it runs in the frame's touch step, right after
// input is polled and before any fixed or per-frame call: handlers see this frame's presses before
// the game's Update does, and a finger's events come in the order the platform sent them.
//
// Per finger: down (raycast, down handler, enter), moves (enter / exit as the target under it
// changes; once the finger is `dragThreshold` from the press the press becomes a drag: begin drag,
// then drag on every move), up (up handler, click when the press never became a drag and the
// finger is released over the object that took it, end drag, then exit: a lifted finger is over
// nothing). Hovering a mouse without a button held raises nothing: the game is played by touch.
//
// It also answers the touch library's "is this finger over the UI" with the UI's hit test.

#include "engine/ui/pointer_events.h"

#include <map>
#include <vector>

namespace Engine {

class Finger;
class Runtime;
class Touch;
class UiSystem;

struct EventSystemSettings {
    // Pixels a press must travel to become a drag, on a screen 1080 pixels wide; it scales with the
    // screen's width (5 pixels on a 540-wide screen), so it is the same distance on the glass.
    float dragThreshold = 10;
};

class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    EventSystemSettings& settings() { return _settings; }
    // The drag threshold in pixels of the current screen.
    float DragThresholdPixels() const;
    // Whether a screen point is over a UI raycast target.
    bool IsPointerOverUi(Vec2 screen) const;
    // The live data of a finger that is down; null otherwise.
    const PointerEventData* FindPointer(int pointerId) const;

private:
    void Down(Finger& finger);
    void Move(Finger& finger);
    void Up(Finger& finger);
    void MoveTo(PointerEventData& data, Vec2 position);
    void UpdateHover(PointerEventData& data, GameObject* target);

    Runtime& _runtime;
    UiSystem& _ui;
    Touch& _touch;
    EventSystemSettings _settings;
    std::map<int, PointerEventData> _pointers;
    // The objects each pointer is over, the target first and its ancestors after.
    std::map<int, std::vector<Ref<GameObject>>> _hovered;
    int _downId = 0, _upId = 0, _updateId = 0;
};

} // namespace Engine
