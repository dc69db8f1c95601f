/*
 * Lays out text with Pango, measures it, and draws it clipped to the field's box. The layout is
 * built on first need by layout() and shared by measuring, line listing and drawing, until a
 * setter that affects it calls changed(). Colour and visible length only alter the painting, so
 * their setters keep the layout. Laid-out text may hold joiner characters that the field's own
 * text lacks, so positions are converted and joiners filtered out before lines are returned.
 */
#include "runtime/display/TextField.h"

#include <cstring>
#include <sstream>

#include <pango/pangocairo.h>

#include "runtime/display/LineBreaking.h"

namespace rt {

namespace {

// One context for measuring and drawing alike: unhinted metrics and unrounded glyph positions
// make a layout's size independent of the scale it is drawn at.
PangoContext* sharedContext() {
    // Built at the first call and kept for the rest of the run; the layouts made from it share its
    // font options.
    static PangoContext* ctx = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, o);
        cairo_font_options_destroy(o);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return ctx;
}

PangoLayout* newLayout(const std::string& family, double size, bool bold) {
    PangoLayout* layout = pango_layout_new(sharedContext());
    PangoFontDescription* fd = pango_font_description_from_string(family.c_str());
    // The parser may read trailing words of the name as style, weight or size; this sets the whole
    // string as the family again.
    pango_font_description_set_family(fd, family.c_str());
    // An absolute size is in device units rather than points, so the font map's resolution does
    // not scale it.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    // The caller owns the layout and releases it with g_object_unref.
    return layout;
}

bool isJoiner(const char* p) {
    return std::strncmp(p, JapaneseLineBreaker::JOINER.data(), JapaneseLineBreaker::JOINER.size()) == 0;
}

// Where the text's character `chars` starts in the laid-out text, which may hold joiners.
size_t byteOffsetOfChar(const char* laidOut, int chars) {
    const char* p = laidOut;
    for (int i = 0; *p; p = g_utf8_next_char(p)) {
        if (isJoiner(p)) continue;
        // Joiners are skipped before counting. For "a", joiner, "b" and `chars` 1, the loop passes
        // "a" and the joiner and stops at "b". A count beyond the text ends at its terminating
        // zero, giving the full byte length.
        if (i++ == chars) break;
    }
    return static_cast<size_t>(p - laidOut);
}

}  // namespace

TextField::TextField() = default;

TextField::~TextField() {
    if (layout_) g_object_unref(layout_);
}

// For changes that move glyphs or line breaks: the next use of layout() builds a new one. Without
// the release, the old layout would go on being measured and drawn.
void TextField::changed() {
    if (layout_) {
        g_object_unref(layout_);
        layout_ = nullptr;
    }
    contentChanged();
}

void TextField::setText(std::string utf8) {
    if (text_ == utf8) return;
    text_ = std::move(utf8);
    changed();
}

void TextField::setVisibleLength(int characters) {
    if (visibleLength_ == characters) return;
    visibleLength_ = characters;
    // Not changed(): the lines stay as they are and only the alpha of the hidden part differs.
    contentChanged();
}

// Counts `text_`, not the laid-out text, so joiners are not included.
int TextField::length() const { return static_cast<int>(g_utf8_strlen(text_.c_str(), static_cast<gssize>(text_.size()))); }

void TextField::setBoxSize(double width, double height) {
    if (boxWidth_ == width && boxHeight_ == height) return;
    boxWidth_ = width;
    boxHeight_ = height;
    changed();
}

void TextField::setFontFamily(std::string family) {
    if (fontFamily_ == family) return;
    fontFamily_ = std::move(family);
    changed();
}

void TextField::setFontSize(double size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    changed();
}

void TextField::setBold(bool v) {
    if (bold_ == v) return;
    bold_ = v;
    changed();
}

void TextField::setTextColor(uint32_t rgb) {
    if (color_ == rgb) return;
    color_ = rgb;
    contentChanged();
}

void TextField::setAlign(Align a) {
    if (align_ == a) return;
    align_ = a;
    changed();
}

void TextField::setMultiline(bool v) {
    if (multiline_ == v) return;
    multiline_ = v;
    changed();
}

void TextField::setLeading(double v) {
    if (leading_ == v) return;
    leading_ = v;
    changed();
}

PangoLayout* TextField::layout() const {
    // The layout stays owned by the field, and a pointer to it is good only until changed() runs.
    if (layout_) return layout_;
    layout_ = newLayout(fontFamily_, fontSize_, bold_);
    // Pango works in 1/1024 units: a leading of 2.5 becomes 2560.
    pango_layout_set_spacing(layout_, static_cast<int>(leading_ * PANGO_SCALE));
    if (multiline_) {
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        // Aligns lines within the wrap width; drawContent() then shifts the whole block within the
        // box. A single-line field gets only that shift.
        pango_layout_set_alignment(layout_, align_ == Align::Center  ? PANGO_ALIGN_CENTER
                                            : align_ == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
        const int boxWidth = static_cast<int>(boxWidth_ * PANGO_SCALE);
        // The wrap width comes back in Pango units and may be narrower than the box; drawContent()
        // needs it to place the block.
        wrapWidth_ = static_cast<double>(JapaneseLineBreaker::wrap(layout_, text_, boxWidth)) / PANGO_SCALE;
    } else {
        pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
    }
    return layout_;
}

double TextField::textWidth() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double TextField::textHeight() const {
    // Pango gives even an empty layout the height of one line, so empty text is answered here.
    if (text_.empty()) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

std::vector<std::string> TextField::lines() const {
    PangoLayout* l = layout();
    const char* text = pango_layout_get_text(l);
    std::vector<std::string> out;
    for (GSList* item = pango_layout_get_lines_readonly(l); item; item = item->next) {
        const auto* line = static_cast<PangoLayoutLine*>(item->data);
        std::string shown;
        // Pango's line start and length are byte offsets into the laid-out text, joiners included.
        const char* end = text + line->start_index + line->length;
        for (const char* p = text + line->start_index; p < end; p = g_utf8_next_char(p))
            if (!isJoiner(p)) shown.append(p, static_cast<const char*>(g_utf8_next_char(p)));
        out.push_back(std::move(shown));
    }
    return out;
}

void TextField::drawContent(cairo_t* cr) const {
    if (text_.empty() || visibleLength_ == 0) return;
    PangoLayout* l = layout();
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_clip(cr);
    // A single line is placed by its own width; wrapped lines keep their alignment in the box
    // when they were wrapped narrower than it.
    const double free = boxWidth_ - (multiline_ ? wrapWidth_ : textWidth());
    // Text wrapped at 160 in a box of 200 leaves 40 free: centred it starts at 20, right-aligned
    // at 40. Text wider than the box makes `free` negative, so centring cuts both sides alike.
    const double dx = align_ == Align::Center ? free / 2 : align_ == Align::Right ? free : 0;
    // Hidden characters keep their place: they are drawn fully transparent.
    PangoAttrList* attrs = nullptr;
    // A negative length, or one that reaches the end of the text, needs no attribute.
    if (visibleLength_ >= 0 && visibleLength_ < length()) {
        attrs = pango_attr_list_new();
        // Alpha runs to 65535, so 1 is invisible. The attribute's end defaults to the end of the
        // text, so only its start is set, in bytes.
        PangoAttribute* a = pango_attr_foreground_alpha_new(1);
        a->start_index = static_cast<guint>(byteOffsetOfChar(pango_layout_get_text(l), visibleLength_));
        // The list takes ownership of the attribute.
        pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(l, attrs);
    // Splits 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives 1.0, about 0.5 and 0.
    cairo_set_source_rgb(cr, ((color_ >> 16) & 0xFF) / 255.0, ((color_ >> 8) & 0xFF) / 255.0, (color_ & 0xFF) / 255.0);
    cairo_move_to(cr, dx, 0);
    pango_cairo_show_layout(cr, l);
    // The layout is kept between draws, so the transparency must not stay on it.
    pango_layout_set_attributes(l, nullptr);
    if (attrs) pango_attr_list_unref(attrs);
}

void TextField::warmFont(const std::string& family, double size, bool bold) {
    PangoLayout* layout = newLayout(family, size, bold);
    pango_layout_set_text(layout, "あア亜Aa1★", -1);
    // The sizes are discarded; asking for them is what forces the layout and with it the font
    // matching.
    pango_layout_get_extents(layout, nullptr, nullptr);
    g_object_unref(layout);
}

bool TextField::hasFontFamily(const std::string& family) {
    PangoFontFamily** families = nullptr;
    int n = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &n);
    bool found = false;
    // Compares the whole string, ignoring ASCII case, so it expects one family name; a
    // comma-separated list would not match.
    for (int i = 0; i < n && !found; ++i) found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family.c_str()) == 0;
    // Only the array is the caller's to free; the families belong to the font map.
    g_free(families);
    return found;
}

}  // namespace rt
