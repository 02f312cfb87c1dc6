#pragma once
// A user-interface picture (a plain colour when it has no sprite). Its colour's alpha fades it;
// a filled image shows only the part `fillAmount` (0..1) of it, for progress bars and timers.

#include <cstdint>
#include <string>

#include "platform/ui/UIGraphic.h"

namespace sw::platform {

enum class ImageFill : std::uint8_t { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<ImageFill> {
    static constexpr std::pair<ImageFill, std::string_view> values[] = {{ImageFill::None, "None"},
                                                                        {ImageFill::Horizontal, "Horizontal"},
                                                                        {ImageFill::Vertical, "Vertical"},
                                                                        {ImageFill::Radial, "Radial"}};
};

class UIImage : public UIGraphic {
  public:
    // An image under assets/; empty draws the colour alone.
    std::string sprite;
    ImageFill fill = ImageFill::None;

    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    static void Reflect(TypeBuilder<UIImage>& t) {
        t.Base<UIGraphic>()
            .Field("sprite", &UIImage::sprite)
            .Field("fill", &UIImage::fill)
            .Field("fillAmount", &UIImage::fillAmount_);
    }

  protected:
    // A scene's value is clamped like a written one.
    void Awake() override { SetFillAmount(fillAmount_); }

  private:
    float fillAmount_ = 1;
};

}  // namespace sw::platform
