/*
 * Copies an icon onto an image and its mark onto a text beneath. The mark is written even when
 * empty, so a reused slot drops the previous glyph.
 */
#include "modules/shop/item_icon.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Loomwork::Modules::ShopSystem {

void ItemIcon::ApplyTo(Engine::Image& image) const
{
    image.shape = shape;
    image.sprite = sprite;
    image.color = color;
    image.cornerRadius = cornerRadius;
    if (auto* label = image.gameObject().GetComponentInChildren<Engine::Text>(true)) {
        label->text = mark;
        label->color = markColor;
    }
}

} // namespace Loomwork::Modules::ShopSystem
