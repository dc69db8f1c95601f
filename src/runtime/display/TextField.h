#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"

typedef struct _PangoLayout PangoLayout;

namespace rt {

// Text laid out by Pango in a box from (0, 0) to (boxWidth, boxHeight), clipped to the box.
// Multi-line fields wrap at the box width, between phrases and with even lines (see
// JapaneseLineBreaker); a text whose lines all fit keeps them as written. Single-line fields
// break only at "\n".
class TextField : public DisplayObject {
public:
    enum class Align { Left, Center, Right };

    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string utf8);
    // Characters (code points) shown from the start; -1 shows all. The layout is always that of
    // the whole text, so typed lines do not re-wrap as they grow.
    int visibleLength() const { return visibleLength_; }
    void setVisibleLength(int characters);
    // Number of characters (code points) of the text.
    int length() const;

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double width, double height);
    // A comma-separated list of families; a missing family falls back silently (see hasFontFamily).
    const std::string& fontFamily() const { return fontFamily_; }
    void setFontFamily(std::string family);
    double fontSize() const { return fontSize_; }
    void setFontSize(double sizeInStageUnits);
    bool bold() const { return bold_; }
    void setBold(bool v);
    uint32_t textColor() const { return color_; }
    void setTextColor(uint32_t rgb);
    Align align() const { return align_; }
    void setAlign(Align a);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    // Extra space between lines, in stage units.
    double leading() const { return leading_; }
    void setLeading(double v);

    // Measured size of the laid-out whole text.
    double textWidth() const;
    double textHeight() const;
    // The laid-out lines of the whole text, as shown, without their line breaks.
    std::vector<std::string> lines() const;

    static bool hasFontFamily(const std::string& family);
    // Lays out a little Japanese and Latin text in the font: the first layout in a font and size
    // matches it among the system's fonts (1.5-2.5 ms), every later one finds it ready.
    static void warmFont(const std::string& family, double size, bool bold);

    bool isInteractive() const override { return true; }
    Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    bool hitsContent(Point p) const override { return contentBounds().contains(p); }
    void drawContent(cairo_t* cr) const override;
    bool prefersContentCache() const override { return true; }

private:
    PangoLayout* layout() const;
    void changed();

    std::string text_;
    int visibleLength_ = -1;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    std::string fontFamily_ = "sans-serif";
    double fontSize_ = 12;
    bool bold_ = false;
    uint32_t color_ = 0;
    Align align_ = Align::Left;
    bool multiline_ = false;
    double leading_ = 0;
    mutable PangoLayout* layout_ = nullptr;
    // The width the lines were wrapped at: the box width, or less when they were balanced.
    mutable double wrapWidth_ = 0;
};

}  // namespace rt
