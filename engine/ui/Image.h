#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A sprite in a rectangle. A filled image shows only the left part of its sprite, `FillAmount`
// of its width (progress bars, level bars).
class Image : public Graphic {
public:
    enum class ImageType { Simple, Filled };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1; NaN is refused

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1.0f;
};

} // namespace engine::ui
