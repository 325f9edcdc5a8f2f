#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label: UTF-8 text drawn in the rectangle with a font, size, alignment and colour.
//
// Sizes for layout come from a line measure: the drawing driver installs one that asks the real font;
// without it, an estimate (an average advance per character) keeps layouts sensible headless. With
// rich text on, <tags> take no room.
class Text : public Graphic, public ILayoutElement {
public:
    // The width in canvas units of one line (no line breaks in it) at fontSize.
    using LineMeasure = std::function<float(std::string_view line, int fontSize, FontStyle style)>;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    std::string font = "default";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    // Best fit: the largest size in [resizeTextMinSize, resizeTextMaxSize] at which the text fits the
    // rectangle (wrapped lines in its height, no word wider than it).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size to draw with: fontSize, or the best fit.
    int fontSizeForRendering() const;
    // Lines at this size when wrapped to width (no wrapping when width <= 0 or overflow is allowed).
    int CountLines(int size, float width) const;
    float LineHeight(int size) const;

    float minWidth() const override { return 0.0f; }
    // One line per paragraph, unwrapped.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    // Wrapped to the current width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // The driver's measure; null goes back to the estimate.
    static void SetLineMeasure(LineMeasure measure);
    static float MeasureLine(std::string_view line, int fontSize, FontStyle style);

private:
    float WidestParagraph(int size) const;
    float WidestWord(int size) const;
    bool Fits(int size, float width, float height) const;

    std::string text_;
};

}  // namespace engine
