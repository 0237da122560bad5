#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A sprite in a rectangle. A filled image shows only the left part of its sprite, `FillAmount`
// of its width (progress bars, level bars). A sliced image stretches its sprite's middle and keeps
// its borders (9-slice); the renderer knows the sprite's borders, so headless it is one quad.
// A corner radius rounds the rectangle's corners (panels and buttons without a sprite).
class Image : public Graphic {
public:
    enum class ImageType { Simple, Filled, Sliced };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1; NaN is refused
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float pixels); // negative or NaN counts as 0

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1.0f;
    float _cornerRadius = 0.0f;
};

} // namespace engine::ui
