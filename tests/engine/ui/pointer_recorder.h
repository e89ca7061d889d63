/*
 * Turns pointer callbacks into text entries, so that a test can compare a whole sequence as one
 * list. Each callback goes through Note, which appends to a vector owned by the caller; recorders
 * given the same vector therefore interleave their entries in the order they were called. Drags
 * also keep the distance travelled.
 */
#pragma once
// A component that takes every pointer event and writes "<label>.<Event>" into a shared journal.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

#include <string>
#include <vector>

namespace Engine::Testing {

class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
    KORVEND_COMPONENT(PointerRecorder)
public:
    PointerRecorder(std::vector<std::string>& journal, std::string label) : _journal(journal), _label(std::move(label))
    {
    }

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& data) override
    {
        Note("Drag");
        // The whole way from the press, not the step since the last drag: pressed at 270 and now
        // at 300 gives 30.
        lastDragFromPress = data.position - data.pressPosition;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

    Vec2 lastDragFromPress;

private:
    void Note(const char* what) { _journal.push_back(_label + "." + what); }
    // A reference, so the vector has to outlive every event this component may receive.
    std::vector<std::string>& _journal;
    std::string _label;
};

} // namespace Engine::Testing
