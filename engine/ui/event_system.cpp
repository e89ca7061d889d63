/*
 * Turns finger events into pointer events on UI objects, with one record per finger index. Down
 * starts the record and picks who gets the press and the drag. Move refreshes the hover chain and
 * may begin a drag, which takes the press from any other object. Up delivers release, click and
 * drag end, then empties the hover chain and discards the record.
 */
#include "engine/ui/event_system.h"

#include "engine/core/runtime.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace Engine {

EventSystem::EventSystem(Runtime& runtime)
    : _runtime(runtime), _ui(runtime.Service<UiSystem>()), _touch(runtime.Service<Touch>())
{
    _touch.SetOverUiTest([this](Vec2 screen) { return _ui.IsOverUi(screen); });
    _downId = _touch.OnFingerDown().Add([this](Finger& f) { Down(f); });
    _upId = _touch.OnFingerUp().Add([this](Finger& f) { Up(f); });
    _updateId = _touch.OnFingerUpdate().Add([this](Finger& f) { Move(f); });
}

EventSystem::~EventSystem()
{
    // The test and the listeners capture this, so they have to be gone before the object is.
    _touch.SetOverUiTest(nullptr);
    _touch.OnFingerDown().Remove(_downId);
    _touch.OnFingerUp().Remove(_upId);
    _touch.OnFingerUpdate().Remove(_updateId);
}

float EventSystem::DragThresholdPixels() const
{
    // The setting is in pixels of a 1080 wide screen: 10 would become 20 on one 2160 wide.
    return _settings.dragThreshold * _runtime.Service<Renderer>().ScreenSize().x / 1080.0f;
}

bool EventSystem::IsPointerOverUi(Vec2 screen) const { return _ui.IsOverUi(screen); }

const PointerEventData* EventSystem::FindPointer(int pointerId) const
{
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target)
{
    auto& old = _hovered[data.pointerId];
    // Innermost first: the target, then its ancestors up to the root. A null target leaves it
    // empty, so everything hovered exits.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    data.pointerEnter = target;
    // The new chain is stored before a handler runs, and the loops walk local lists, so changes to
    // _hovered cannot disturb them.
    auto previous = std::move(old);
    old = chain;
    // Exits first, from the old target up to the first object still under the pointer; then enters.
    for (auto& r : previous) {
        GameObject* o = r.Get();
        if (!o) continue;
        // Above a shared object the ancestors are normally shared too. Going from C in B in A to D
        // in A, C and B exit, A stops the loop, and then only D enters.
        if (contains(chain, o)) break;
        ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto& r : chain) {
        GameObject* o = r.Get();
        if (!o) continue;
        if (contains(previous, o)) break;
        ExecuteEvent<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Down(Finger& finger)
{
    // A fresh record clears anything left by an earlier press with the same index.
    PointerEventData& data = _pointers[finger.index()] = PointerEventData{};
    data.pointerId = finger.index();
    data.position = data.pressPosition = finger.screenPosition();
    GameObject* hit = _ui.Raycast(data.position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);

    data.eligibleForClick = true;
    data.rawPointerPress = hit;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When nothing takes the down event, the click handler becomes the press target; otherwise an
    // object handling only clicks could not get one in Up.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(Finger& finger)
{
    auto it = _pointers.find(finger.index());
    // A finger that stayed put is skipped, so OnDrag is not repeated without movement.
    if (it == _pointers.end() || finger.screenPosition() == it->second.position) return;
    MoveTo(it->second, finger.screenPosition());
}

void EventSystem::MoveTo(PointerEventData& data, Vec2 position)
{
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = _ui.Raycast(position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);

    // Measured from the press point, so small steps count once they lead far enough. Coming back
    // does not restore the click.
    bool far = (position - data.pressPosition).Length() >= DragThresholdPixels();
    if (far) data.eligibleForClick = false; // a press that travelled is a drag, whoever takes it
    GameObject* drag = data.pointerDrag.Get();
    if (drag && !data.dragging && (far || !data.useDragThreshold)) {
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        data.eligibleForClick = false;
        // The press goes over to the drag: a button inside a swiped strip lets go.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Up neither releases this object a second time nor clicks it.
            data.pointerPress.Reset();
        }
    }
    // Read again because the handlers above may have destroyed the object. The move that begins a
    // drag also sends its first OnDrag.
    if (data.dragging && (drag = data.pointerDrag.Get()))
        ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(Finger& finger)
{
    auto it = _pointers.find(finger.index());
    if (it == _pointers.end()) return;
    PointerEventData& data = it->second;
    // The finger may lift away from its last known place; this final move brings raycast, hover
    // and drag up to date before the click is judged.
    if (finger.screenPosition() != data.position) MoveTo(data, finger.screenPosition());

    GameObject* press = data.pointerPress.Get();
    ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    // The release must be over the same click handler that holds the press, so sliding off a
    // button before lifting cancels the click.
    if (press && press == clickHandler && data.eligibleForClick)
        ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        ExecuteEvent<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    // Must precede the erasing: it sends the exits using this record, and would create the
    // _hovered entry anew if run later.
    UpdateHover(data, nullptr);
    _hovered.erase(data.pointerId);
    // Comes last because data refers into this entry.
    _pointers.erase(it);
}

} // namespace Engine
