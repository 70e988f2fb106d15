// The fonts in the assets folder are cut down to the characters the game
// shows: every character of its files must still be there, and a text must
// measure as it does with the whole font.
#include "engine/core/Platform.h"
#include "engine/ui/TextMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

// FT_Face is itself a pointer, so the alias below strips the pointer for unique_ptr and this
// deleter takes the handle back.
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Owns the FreeType library for one test. The tests keep their faces in local variables, which end
// before the fixture does; FT_Done_FreeType also frees any face still open, so a face that
// outlived it would be released twice.
class PreparedFont : public ::testing::Test {
protected:
    PreparedFont()
    {
        // A constructor cannot return a failure, so a failed start leaves library empty and Open
        // then returns null for every path.
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) == 0) {
            library.reset(started);
        }
    }
    // Null stands for any failure, be it no library, no file or no font. The caller decides
    // whether that fails the test or skips it.
    Face Open(const std::string& path)
    {
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library.get(), path.c_str(), 0, &face) != 0) {
            return nullptr;
        }
        return Face(face);
    }
    // Advances and kerning in font units, as the game's text metrics add them.
    static long Width(FT_Face face, const std::u32string& text)
    {
        long units = 0;
        // Glyph 0 is the missing glyph and also means "nothing before": the first character, or
        // one after a missing glyph, gets no kerning.
        FT_UInt previous = 0;
        for (const char32_t c : text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            FT_Fixed advance = 0;
            // Without scaling the advance comes in font units, so no pixel size has to be set and
            // the sums are exact integers.
            FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
            FT_Vector kern{0, 0};
            if (previous != 0 && FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kern) == 0) {
                units += kern.x;
            }
            units += advance;
            previous = glyph;
        }
        return units;
    }

    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> library;
};

void CollectStrings(const nlohmann::json& node, std::set<char32_t>& into)
{
    if (node.is_string()) { // UTF-8 by now: the reader has checked it
        const std::string& s = node.get_ref<const std::string&>();
        for (std::size_t i = 0; i < s.size();) {
            const auto lead = static_cast<unsigned char>(s[i]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two,
            // three or four bytes. For E2 82 AC the lead gives 2, the next byte makes 0x82 and the
            // last 0x20AC, the euro sign.
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length && i + k < s.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
            into.insert(c);
            i += length;
        }
    }
    // Walking an object yields its values, so keys are not collected.
    if (node.is_structured()) {
        for (const auto& child : node) {
            CollectStrings(child, into);
        }
    }
}

TEST_F(PreparedFont, HoldsEveryCharacterOfTheAssetFiles_InBothWeights)
{
    std::set<char32_t> used;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        used.insert(c); // every number the game formats, and the typed ones
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::AssetFolder())) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            // A file that does not parse throws here and fails the test, so its characters cannot
            // go unchecked.
            CollectStrings(nlohmann::json::parse(in, nullptr, true, true), used); // comments allowed
        }
    }
    for (const bool bold : {false, true}) {
        const Face face = Open(engine::TextMetrics::FontFile(bold));
        ASSERT_NE(face, nullptr) << engine::TextMetrics::FontFile(bold);
        std::string missing;
        for (const char32_t c : used) {
            // Control characters such as a line break in a text need no glyph. All missing
            // characters are gathered first, so one run lists them all.
            if (c >= 0x20 && FT_Get_Char_Index(face.get(), c) == 0) {
                missing += " U+" + std::to_string(static_cast<unsigned long>(c));
            }
        }
        EXPECT_EQ(missing, "") << engine::TextMetrics::FontFile(bold);
    }
}

TEST_F(PreparedFont, MeasuresTextsAsTheWholeFontDoes)
{
    const std::string whole[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    // Kerned pairs (AV, To, Ye) as well as plain digits and punctuation.
    const std::u32string texts[] = {U"AVAST! To Yellow", U"0123456789.,:/%+-", U"Lap 12: 15,000 coins",
                                    U"You've received", U"WAVE (x2) [ok] {#}"};
    for (const bool bold : {false, true}) {
        const Face reference = Open(whole[bold ? 1 : 0]);
        // The whole font is a system file that may not be installed. The skip leaves the test at
        // once, so the bold pass is not tried either when the regular font is absent.
        if (reference == nullptr) {
            GTEST_SKIP() << "no whole font at " << whole[bold ? 1 : 0] << " to compare with";
        }
        const Face prepared = Open(engine::TextMetrics::FontFile(bold));
        ASSERT_NE(prepared, nullptr);
        // Widths are compared in font units, which mean the same length only if both fonts divide
        // the em alike.
        EXPECT_EQ(prepared->units_per_EM, reference->units_per_EM);
        EXPECT_EQ(prepared->ascender - prepared->descender, reference->ascender - reference->descender);
        for (const auto& text : texts) {
            // The difference of the addresses is the index of the text; it works because the loop
            // variable is a reference into the array.
            EXPECT_EQ(Width(prepared.get(), text), Width(reference.get(), text))
                << "text " << &text - texts << (bold ? " bold" : " regular");
        }
    }
}

} // namespace
