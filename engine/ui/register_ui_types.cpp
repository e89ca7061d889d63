/*
 * Adds the UI's component types to a TypeRegistry in a single call. Selectable, the base that the
 * controls share, has no entry of its own; the controls built on it are listed one by one.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine {

// Registration is explicit: a new UI component needs its header included above and its own line
// here. The two directions of linear layout count as separate types.
void RegisterUiTypes(TypeRegistry& registry)
{
    registry.RegisterComponent<Canvas>();
    registry.RegisterComponent<RectTransform>();
    registry.RegisterComponent<CanvasGroup>();
    registry.RegisterComponent<Image>();
    registry.RegisterComponent<Text>();
    registry.RegisterComponent<Mask>();
    registry.RegisterComponent<Button>();
    registry.RegisterComponent<Slider>();
    registry.RegisterComponent<Toggle>();
    registry.RegisterComponent<GridLayoutGroup>();
    registry.RegisterComponent<HorizontalLayoutGroup>();
    registry.RegisterComponent<VerticalLayoutGroup>();
    registry.RegisterComponent<ContentSizeFitter>();
}

} // namespace Engine
