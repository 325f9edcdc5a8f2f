/*
 * Measures labels for layout and best fit. Text is first stripped of tags, then split into
 * paragraphs and words, whose widths come from the installed line measure or, without one, from an
 * estimate. Line counts and widths feed the preferred sizes and Fits, which fontSizeForRendering
 * uses to search for the largest usable size.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ProcessState.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Text::LineMeasure lineMeasure;

const bool registered = ProcessState::Register([] { lineMeasure = nullptr; });

// An average advance of a sans-serif face, in ems: close enough for layouts without a font.
float EstimateLine(std::string_view line, int fontSize, FontStyle style) {
    size_t codePoints = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once. Ten characters at size 20 come to 10 * 0.55 * 20 = 110, or 120 in bold.
    for (const char c : line) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    const float em = (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ? 0.6f : 0.55f;
    return static_cast<float>(codePoints) * em * static_cast<float>(fontSize);
}

// The text as shown: rich-text tags removed. Reuses one buffer, so measuring allocates nothing once
// it has grown to the longest label.
std::string_view Visible(const std::string& text, bool richText) {
    // The view points into the caller's string or into the shared buffer. It must be used up
    // before the next call, which may overwrite that buffer.
    if (!richText || text.find('<') == std::string::npos) return text;
    static std::string buffer;
    buffer.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // A tag needs a letter or slash after the '<' and a closing '>' further on. So
            // "<b>Hi</b>" becomes "Hi", while "a < b" and "<>" stay as typed.
            const bool tag = close != std::string::npos && close > i + 1 &&
                             (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/');
            if (tag) {
                i = close;
                continue;
            }
        }
        buffer.push_back(text[i]);
    }
    return buffer;
}

// Calls fn for each paragraph (the pieces between line breaks).
template <class F>
void ForEachParagraph(std::string_view text, F&& fn) {
    // Runs fn at least once: empty text is one empty paragraph, and a trailing line break adds
    // another.
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Greedy word wrap of one paragraph: the number of lines at this width.
int WrappedLines(std::string_view paragraph, int size, FontStyle style, float width) {
    int lines = 1;
    size_t lineStart = 0;
    size_t cursor = 0;
    while (cursor < paragraph.size()) {
        const size_t wordStart = paragraph.find_first_not_of(' ', cursor);
        if (wordStart == std::string_view::npos) break;
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        // The first word of a line is accepted whatever its width, since words are not broken.
        // Without this, an overlong word at the start would count an extra line before itself.
        const bool firstWordOfLine = paragraph.find_first_not_of(' ', lineStart) == wordStart;
        if (!firstWordOfLine && Text::MeasureLine(paragraph.substr(lineStart, wordEnd - lineStart), size, style) > width) {
            ++lines;
            lineStart = wordStart;
        }
        cursor = wordEnd;
    }
    return lines;
}

}  // namespace

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetVerticesDirty();
}

void Text::SetLineMeasure(LineMeasure measure) { lineMeasure = std::move(measure); }

float Text::MeasureLine(std::string_view line, int size, FontStyle style) {
    return lineMeasure ? lineMeasure(line, size, style) : EstimateLine(line, size, style);
}

// Size 14 with a lineSpacing of 1 gives 16.8.
float Text::LineHeight(int size) const { return static_cast<float>(size) * 1.2f * lineSpacing; }

float Text::WidestParagraph(int size) const {
    float widest = 0.0f;
    ForEachParagraph(Visible(text_, supportRichText),
                     [&](std::string_view p) { widest = std::max(widest, MeasureLine(p, size, fontStyle)); });
    return widest;
}

float Text::WidestWord(int size) const {
    const std::string_view visible = Visible(text_, supportRichText);
    float widest = 0.0f;
    size_t cursor = 0;
    while (cursor < visible.size()) {
        const size_t start = visible.find_first_not_of(" \n", cursor);
        if (start == std::string_view::npos) break;
        size_t end = visible.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = visible.size();
        widest = std::max(widest, MeasureLine(visible.substr(start, end - start), size, fontStyle));
        cursor = end;
    }
    return widest;
}

int Text::CountLines(int size, float width) const {
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    int lines = 0;
    ForEachParagraph(Visible(text_, supportRichText),
                     [&](std::string_view p) { lines += wrap ? WrappedLines(p, size, fontStyle, width) : 1; });
    return lines;
}

bool Text::Fits(int size, float width, float height) const {
    // Unwrapped text is limited by its longest paragraph. Wrapped text needs the word check as
    // well, because CountLines lets an overlong word stick out without reporting it.
    if (horizontalOverflow == HorizontalWrapMode::Overflow && WidestParagraph(size) > width) return false;
    if (horizontalOverflow == HorizontalWrapMode::Wrap && WidestWord(size) > width) return false;
    return static_cast<float>(CountLines(size, width)) * LineHeight(size) <= height;
}

int Text::fontSizeForRendering() const {
    const RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || !rt) return fontSize;
    const Vector2 size = rt->size();
    // Keeps the search range valid: the minimum is at least 1 and the maximum is never below it.
    int low = std::max(1, resizeTextMinSize);
    int high = std::max(low, resizeTextMaxSize);
    // Nothing smaller is allowed, so the minimum is returned even though the text does not fit;
    // from here on low is a size that fits.
    if (!Fits(low, size.x, size.y)) return low;
    while (low < high) {
        // Rounds up so that low = mid always makes progress. With low 10 and high 11, rounding
        // down would give 10 again and never end. The halving relies on smaller sizes fitting
        // whenever a larger one does.
        const int mid = (low + high + 1) / 2;
        if (Fits(mid, size.x, size.y)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

float Text::preferredWidth() const { return text_.empty() ? 0.0f : WidestParagraph(fontSize); }

float Text::preferredHeight() const {
    // Needed because CountLines reports one line even for empty text.
    if (text_.empty()) return 0.0f;
    const RectTransform* rt = rectTransform();
    // Without a rectangle the width is 0, which CountLines takes as no wrapping.
    const float width = rt ? rt->size().x : 0.0f;
    return static_cast<float>(CountLines(fontSize, width)) * LineHeight(fontSize);
}

}  // namespace engine
