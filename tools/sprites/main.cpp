// Rasterises every SVG sprite of a folder, once, at the scales the game is
// drawn at, into pictures beside an index of the sprites' native sizes.
// The window then copies pictures instead of rasterising SVG at start.
//
//   sprites <svg-folder> <out-folder> <scale>...
#include "engine/sdl/SpriteRaster.h"
#include "engine/ui/SpriteCatalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Checks the scales and lists the sources before it touches the out folder, so a mistyped call
// leaves earlier pictures in place. Then it clears the old output and, sprite by sprite, measures
// the SVG, works out the pixel sizes it needs, saves one picture for each and adds a line to the
// index text. That text reaches the disk only after the last sprite has succeeded.
constexpr int MAX_SIDE = 4096;

// A file that cannot be opened comes back as an empty vector, with no error of its own.
std::vector<char> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Returns 2 for bad arguments and 1 when sources are missing or a sprite fails.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: sprites <svg-folder> <out-folder> <scale>...\n";
        return 2;
    }
    const std::filesystem::path from = argv[1];
    const std::filesystem::path to = argv[2];
    std::vector<float> scales;
    for (int i = 3; i < argc; ++i) {
        const std::string_view text = argv[i];
        float scale = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        // The end check refuses trailing text such as "2x", and the negated range also refuses
        // NaN, which from_chars can parse.
        if (error != std::errc() || end != text.data() + text.size() || !(scale > 0.0f && scale <= 8.0f)) {
            std::cerr << "sprites: a scale is a number above 0 and at most 8, not \"" << text << "\"\n";
            return 2;
        }
        scales.push_back(scale);
    }

    std::vector<std::filesystem::path> sources;
    std::error_code error;
    // If the folder cannot be opened, error is set and the loop runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        if (entry.path().extension() == ".svg") {
            sources.push_back(entry.path());
        }
    }
    if (error || sources.empty()) {
        std::cerr << "sprites: no SVG files in " << from.string() << '\n';
        return 1;
    }
    // Directory order is unspecified; sorting keeps the index lines in a stable order.
    std::sort(sources.begin(), sources.end());

    // Pictures of sprites gone since the last run (or the SVG copies of a
    // build without them) must not linger to be installed.
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(to)) {
        const auto extension = entry.path().extension();
        // The out folder must not be the SVG folder, as .svg files here are deleted before the
        // sources are read.
        if (extension == ".qoi" || extension == ".svg" || entry.path().filename() == engine::SPRITE_INDEX_FILE) {
            std::filesystem::remove(entry.path());
        }
    }

    std::string index;
    std::uintmax_t bytes = 0;
    std::size_t pictures = 0;
    for (const auto& source : sources) {
        const std::string name = source.stem().string();
        const std::vector<char> svg = ReadFile(source);
        std::string reason;
        const auto native = engine::SvgNativeSize(std::string_view(svg.data(), svg.size()), reason);
        if (!native) {
            std::cerr << "sprites: " << source.string() << ": " << reason << '\n';
            return 1;
        }
        std::set<int> sides;
        for (const float scale : scales) {
            const float longest = std::max(native->x, native->y) * scale;
            // Scales that round to the same side share one picture: a longest side of 100 at 1,
            // 1.5 and 1.504 gives 100 and 150. A side of 3000 at scale 2 is capped from 6000 to
            // 4096.
            sides.insert(std::clamp(static_cast<int>(std::lround(longest)), 1, MAX_SIDE));
        }
        engine::PreparedSprite prepared{*native, {sides.begin(), sides.end()}};
        for (const int side : prepared.longSides) {
            const auto picture = engine::sdl::RasteriseSvg(svg, engine::sdl::RasterSizeOf(*native, side));
            const std::filesystem::path file = to / engine::PreparedSpriteFile(name, side);
            if (!picture || !engine::sdl::SaveQoi(*picture, file.string())) {
                std::cerr << "sprites: " << file.string() << ": " << SDL_GetError() << '\n';
                return 1;
            }
            bytes += std::filesystem::file_size(file);
            ++pictures;
        }
        index += engine::FormatSpriteIndexLine(name, prepared) + '\n';
    }
    // The index last: a run cut short leaves no index that promises pictures.
    const std::filesystem::path indexFile = to / engine::SPRITE_INDEX_FILE;
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // rename.
    std::ofstream(indexFile.string() + ".new", std::ios::binary) << index;
    std::filesystem::rename(indexFile.string() + ".new", indexFile);
    std::cout << "sprites: " << sources.size() << " sprites, " << pictures << " pictures, " << bytes / 1024
              << " KB in " << to.string() << '\n';
    return 0;
}
