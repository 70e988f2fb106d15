/*
 * Measures lines of text with FreeType, without drawing them. LineWidth decodes UTF-8, adds up
 * advances and kerning in font units and scales the sum to pixels at the end; LineHeight scales
 * the face's height in the same way. Both get their face from Impl::Load, which opens the library
 * and each weight on first use and remembers failures. Without a face, both fall back to fixed
 * estimates per em.
 */
#include "engine/ui/TextMetrics.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Used only when the font cannot be read: DejaVu Sans's average advance and
// line height per em, so layout stays usable.
constexpr float FALLBACK_ADVANCE_EM = 0.6f;
constexpr float FALLBACK_LINE_EM = 1.164f;
constexpr char32_t REPLACEMENT = 0xFFFD;

// The next code point of a UTF-8 string; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    // Needs i < s.size(). At least this byte is consumed, so a loop over the string always ends.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of continuation bytes, its low bits the top of the
    // code point. For C3 A9: 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 is U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return REPLACEMENT;
    }
    // A sequence cut off by the end of the string takes the rest with it as one replacement.
    if (i + static_cast<std::size_t>(extra) > s.size()) {
        i = s.size();
        return REPLACEMENT;
    }
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so it is read afresh on the next call: C3 41 gives
        // U+FFFD and then 'A'.
        if ((next & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp > 0x10FFFF ? REPLACEMENT : cp;
}

} // namespace

// Advances are kept in font units: a glyph is read once and serves every
// size, and widths scale exactly with the size, so layout does not depend on
// the screen the text is later drawn at.
struct TextMetrics::Impl {
    struct LibraryFree {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceFree {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    struct Glyph {
        FT_UInt index = 0;
        float advance = 0.0f; // font units
    };
    // One weight of the font with its glyph cache. `tried` with an empty `face` means that loading
    // failed.
    struct Face {
        std::unique_ptr<FT_FaceRec_, FaceFree> face;
        bool tried = false;
        float unitsPerEm = 1.0f;
        float lineHeight = 0.0f; // font units
        bool kerning = false;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    // Declared before the faces, so it is freed after them.
    std::unique_ptr<FT_LibraryRec_, LibraryFree> library;
    bool libraryTried = false;
    std::array<Face, 2> faces; // regular, bold

    // The face for the weight, loaded on first use; nullptr when unreadable.
    Face* Load(bool bold)
    {
        Face& f = faces[bold ? 1 : 0];
        if (f.tried) {
            return f.face ? &f : nullptr;
        }
        // Set before the attempt, so a failure is neither repeated nor logged again with each
        // measurement.
        f.tried = true;
        if (!libraryTried) {
            libraryTried = true;
            FT_Library started = nullptr;
            if (FT_Init_FreeType(&started) == 0) {
                library.reset(started);
            } else {
                LogLine("Text metrics: FreeType did not start; text widths are estimated");
            }
        }
        if (!library) {
            return nullptr;
        }
        const std::string path = FontFile(bold);
        FT_Face opened = nullptr;
        const bool read = FT_New_Face(library.get(), path.c_str(), 0, &opened) == 0;
        // Takes ownership before the checks, so a face that opened but is then rejected is still
        // released.
        f.face.reset(opened);
        // units_per_EM is the divisor of each width and height, and it is zero for fonts that do
        // not scale.
        if (!read || !f.face || f.face->units_per_EM == 0) {
            f.face.reset();
            LogLine("Text metrics: cannot read font " + path + "; text widths are estimated");
            return nullptr;
        }
        f.unitsPerEm = static_cast<float>(f.face->units_per_EM);
        // The descender is normally negative, so subtracting adds it: 1901 - (-483) = 2384 units,
        // which at 2048 units per em is about 1.164 em.
        f.lineHeight = static_cast<float>(f.face->ascender - f.face->descender);
        f.kerning = FT_HAS_KERNING(f.face.get());
        return &f;
    }

    // Expects a loaded face. A character the font lacks gets index 0, the font's missing-glyph
    // shape, and is measured with that advance. The reference stays valid as the map grows, since
    // unordered_map does not move its elements.
    static const Glyph& GlyphOf(Face& f, char32_t cp)
    {
        if (const auto it = f.glyphs.find(cp); it != f.glyphs.end()) {
            return it->second;
        }
        Glyph g;
        g.index = FT_Get_Char_Index(f.face.get(), static_cast<FT_ULong>(cp));
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE returns the advance in font units, so no pixel size has to be set on
        // the face.
        if (FT_Get_Advance(f.face.get(), g.index, FT_LOAD_NO_SCALE, &advance) == 0) {
            g.advance = static_cast<float>(advance);
        }
        return f.glyphs.emplace(cp, g).first->second;
    }
};

std::string TextMetrics::FontFile(bool bold)
{
    return (AssetFolder() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
}

TextMetrics::TextMetrics(World& /*world*/) : impl(std::make_unique<Impl>()) {}

// Defined here, after Impl, where the type is complete and can be destroyed.
TextMetrics::~TextMetrics() = default;

// Takes a single line; Text::PreferredWidth splits at line breaks before calling.
float TextMetrics::LineWidth(std::string_view utf8, int pixelSize, bool bold)
{
    if (pixelSize <= 0 || utf8.empty()) {
        return 0.0f;
    }
    const float size = static_cast<float>(pixelSize);
    Impl::Face* face = impl->Load(bold);
    float units = 0.0f;
    std::size_t count = 0;
    FT_UInt previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        ++count;
        if (face == nullptr) {
            continue;
        }
        const auto& glyph = Impl::GlyphOf(*face, cp);
        // Kerning belongs to a pair, so the first glyph has none, and neither has a pair with a
        // missing glyph (index 0).
        if (face->kerning && previous != 0 && glyph.index != 0) {
            FT_Vector kern{0, 0};
            if (FT_Get_Kerning(face->face.get(), previous, glyph.index, FT_KERNING_UNSCALED, &kern) == 0) {
                units += static_cast<float>(kern.x);
            }
        }
        units += glyph.advance;
        previous = glyph.index;
    }
    // Ten code points at size 32 are estimated at 10 * 0.6 * 32 = 192 pixels.
    if (face == nullptr) {
        return static_cast<float>(count) * FALLBACK_ADVANCE_EM * size;
    }
    // The result is not rounded: 4096 units at 2048 per em and size 32 are 64 pixels, and exactly
    // twice that at size 64.
    return units / face->unitsPerEm * size;
}

float TextMetrics::LineHeight(int pixelSize, bool bold)
{
    if (pixelSize <= 0) {
        return 0.0f;
    }
    const float size = static_cast<float>(pixelSize);
    const Impl::Face* face = impl->Load(bold);
    if (face == nullptr) {
        return FALLBACK_LINE_EM * size;
    }
    return face->lineHeight / face->unitsPerEm * size;
}

} // namespace engine
