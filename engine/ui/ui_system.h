#pragma once
// UiSystem: the screen UI service (`runtime.Service<UiSystem>()`). It knows the enabled canvases,
// lays them out, draws them above the world through one renderer overlay (canvases in sorting
// order, each tree in hierarchy order: later siblings above earlier ones) and answers hit tests.
//
// Hit testing: the topmost graphic with `raycastTarget` whose rectangle holds the point, in reverse
// drawing order over all canvases; groups with `blocksRaycasts` false are skipped with everything
// beneath them, and masks cut off what lies outside them. Opacity and `interactable` do not matter
// here (a transparent overlay that blocks still catches the pointer).

#include "engine/math/vec.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_layout.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Component;
class GameObject;
class Painter;
class Runtime;
class UiDrawContext;

class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The enabled canvases in drawing order.
    std::vector<Canvas*> Canvases() const;

    // Runs the size fitters and layout groups of every canvas (drawing and hit tests do it first).
    void UpdateLayout();
    void LayOut(Canvas& canvas);
    // The object of the topmost raycast target under a screen point; null over no UI.
    GameObject* Raycast(Vec2 screen);
    bool IsOverUi(Vec2 screen) { return Raycast(screen) != nullptr; }

    // Draws every canvas; the renderer's overlay calls this.
    void Draw(Painter& painter);
    FontLibrary& fonts() { return _fonts; }

private:
    struct Entry {
        Canvas* canvas;
        std::uint64_t sequence;
    };
    void DrawTree(UiDrawContext& context, GameObject& object, Rect rect, const UiMatrix& toScreen, float alpha);
    // An enabled canvas on the object: a root of its own, drawn by itself.
    bool OwnsCanvas(const GameObject& object);
    GameObject* HitTree(GameObject& object, Rect rect, const UiMatrix& toScreen, Vec2 screen);

    Runtime& _runtime;
    FontLibrary _fonts;
    UiKinds _kinds; // the layout's and the drawing's
    std::vector<Entry> _canvases;
    std::uint64_t _nextSequence = 1;
    int _overlay = 0;
};

} // namespace Engine
