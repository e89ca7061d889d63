/*
 * Maps a component's runtime type to a byte of role bits and remembers it. A lookup tries the last
 * type seen, then the table, and only then runs the casts.
 */
#include "engine/ui/ui_kinds.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

std::uint8_t UiKinds::Of(const Component& component)
{
    // Keyed by the type_info address; should one type have two addresses, it is merely worked out
    // twice.
    const std::type_info* type = &typeid(component);
    if (type == _lastType) return _lastKinds;
    auto it = _kinds.find(type);
    if (it == _kinds.end()) {
        auto* c = const_cast<Component*>(&component);
        auto bit = [](bool is, Bits b) { return is ? unsigned(b) : 0u; };
        // dynamic_cast also accepts derived classes, so a Text gets IsGraphic, and a type with
        // several roles gets several bits.
        auto kinds =
            std::uint8_t(bit(dynamic_cast<RectTransform*>(c), IsRect) | bit(dynamic_cast<Canvas*>(c), IsCanvas) |
                         bit(dynamic_cast<ContentSizeFitter*>(c), IsFitter) |
                         bit(dynamic_cast<LayoutGroup*>(c), IsLayoutGroup) | bit(dynamic_cast<Graphic*>(c), IsGraphic) |
                         bit(dynamic_cast<CanvasGroup*>(c), IsCanvasGroup) | bit(dynamic_cast<Mask*>(c), IsMask));
        it = _kinds.emplace(type, kinds).first;
    }
    _lastType = type;
    _lastKinds = it->second;
    return _lastKinds;
}

} // namespace Engine
