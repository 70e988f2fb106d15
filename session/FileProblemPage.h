#pragma once

#include "engine/core/Overlay.h"

#include <string>
#include <vector>

namespace skyfleet {

// What the window shows when the game cannot start on its files: the
// problems, one per line (long ones wrapped), over the whole screen, until a
// tap closes it.
class FileProblemPage final : public engine::Overlay {
public:
    explicit FileProblemPage(const std::vector<std::string>& problems);

    [[nodiscard]] std::vector<Item> Picture(engine::Vec2 screen) const override;
    [[nodiscard]] std::vector<Button> Buttons(engine::Vec2 screen) const override;
    [[nodiscard]] bool Covers(engine::Vec2 screen, engine::Vec2 point) const override;
    void Tap(engine::Vec2 screen, engine::Vec2 point) override;
    void Advance(double seconds) override;

    // The lines as they show, wrapped to the page's width.
    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines; }
    [[nodiscard]] bool Closed() const { return closed; }

private:
    std::vector<std::string> lines;
    bool closed = false;
};

} // namespace skyfleet
