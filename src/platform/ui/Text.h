#pragma once
#include <string>

#include "platform/render/RenderList.h"
#include "platform/ui/Graphic.h"

namespace ek {

// A line or block of UTF-8 text in a control's rectangle. Font size is in canvas units.
// Texts do not catch touches unless told to.
class Text : public Graphic {
  public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = glm::max(0.0f, size); }
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align) { align_ = align; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

  private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlign align_ = TextAlign::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
};

}  // namespace ek
