/*
 * Checks the plane table row by row and hands out the one DataFile that reads it. CheckData gives
 * each rule the JSON path of the value it tests, so a failed rule points at a single row and
 * column.
 */
#include "game/field/PlaneKinds.h"

#include "engine/core/Platform.h"
#include "engine/ui/SpriteCatalog.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Vantorel {

namespace {

bool SpriteExists(const std::string& name)
{
    return engine::SpriteInFolder(engine::AssetFolder() / "sprites", name);
}

} // namespace

void CheckData(const PlaneKinds& kinds, engine::DataCheck& check)
{
    const auto count = kinds.planes.size();
    check.Require(count >= 1 && count <= static_cast<std::size_t>(PlaneKinds::MAX_KINDS), "/planes",
                  "must list 1 to " + std::to_string(PlaneKinds::MAX_KINDS) + " plane kinds");
    // An empty table skips this loop, so the count rule above is the only one that tests it.
    for (std::size_t i = 0; i < count; ++i) {
        const PlaneKind& kind = kinds.planes[i];
        const std::string row = "/planes/" + std::to_string(i);
        // Rows count from 0 and levels from 1: /planes/4 must hold level 5.
        const int level = static_cast<int>(i) + 1;
        check.Require(kind.level == level, row + "/level",
                      "must be " + std::to_string(level) + ": the rows list levels 1, 2, 3 ... in order");
        check.Require(!kind.name.empty(), row + "/name", "must not be empty");
        check.AtLeast(row + "/earnings", kind.earnings, 1);
        check.Above(row + "/speed", kind.speed, 0);
        check.Require(kind.speed <= PlaneKinds::MAX_SPEED, row + "/speed", "must be at most 100");
        check.Require(SpriteExists(kind.sprite), row + "/sprite", "must name a sprite in assets/sprites");
        check.Require(SpriteExists(kind.flySprite), row + "/flySprite", "must name a sprite in assets/sprites");
    }
}

engine::DataFile<PlaneKinds>& PlaneKindsFile()
{
    // Built on the first call; later calls return the same object.
    static engine::DataFile<PlaneKinds> file("data/planes.json");
    return file;
}

} // namespace Vantorel
