#pragma once
// What a notification shows: its text and its icon. Icons are drawn the way the engine draws any
// image, from a procedural shape or a PNG, with an optional mark (a glyph such as "!") on top.

#include "engine/core/field.h"
#include "engine/math/vec.h"
#include "engine/render/shape_textures.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Loomwork::Modules::NotificationSystem {

enum class NotificationIconType : std::int32_t { Idle = 0, Warning = 1 };
inline constexpr const char* NotificationIconTypeNames[] = {"Idle", "Warning"};

// The image of an icon. The default one is empty: it draws nothing and takes no room.
struct IconSprite {
    Engine::SpriteShape shape = Engine::SpriteShape::Circle;
    std::string sprite; // a PNG under content/; when set it replaces the shape
    Engine::Color color = Engine::Color::Clear();
    Engine::Vec2 size; // canvas units; (0, 0) takes a PNG's own size
    std::string mark;  // drawn on the icon by the first text beneath the icon image
    Engine::Color markColor = Engine::Color::White();

    void Describe(Engine::FieldVisitor& v)
    {
        v.Enum("shape", shape, Engine::SpriteShapeNames);
        v("sprite", sprite)("color", color)("size", size)("mark", mark)("markColor", markColor);
    }
};

struct NotificationIcon {
    NotificationIconType type = NotificationIconType::Idle;
    IconSprite sprite;

    void Describe(Engine::FieldVisitor& v)
    {
        v.Enum("type", type, NotificationIconTypeNames);
        v("sprite", sprite);
    }
};

class NotificationData {
public:
    NotificationData() = default;
    NotificationData(std::string text, IconSprite sprite) : _text(std::move(text)), _sprite(std::move(sprite)) {}

    const std::string& Text() const { return _text; }
    const IconSprite& Sprite() const { return _sprite; }

private:
    std::string _text;
    IconSprite _sprite;
};

} // namespace Loomwork::Modules::NotificationSystem
