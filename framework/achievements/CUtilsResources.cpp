/*
 * Reads a packaged file whole and in binary mode, so line endings arrive unchanged; a refused path
 * is logged, a file that cannot be opened is not.
 */
#include "framework/CUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Vantorel {

std::optional<std::string> CUtils::ReadFileContent(const std::string& filePath)
{
    const std::filesystem::path relative(filePath);
    // Compares whole path parts: "data/../x" is refused, "a..b.json" is not.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    // Joining an absolute path would replace the asset folder instead of extending it.
    if (filePath.empty() || relative.is_absolute() || relative.has_root_name() || climbs) {
        engine::LogLine("Resource path refused: " + filePath);
        return std::nullopt;
    }
    std::ifstream in(engine::AssetFolder() / relative, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Vantorel
