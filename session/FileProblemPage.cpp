/*
 * Turns problem messages into a full-screen page that a tap closes. The constructor splits and
 * wraps them once, and Picture lays the stored lines out for whatever screen size it is given;
 * that works because the wrap counts characters and the font scales with the width. Tap only sets
 * a flag, which is read through Closed.
 */
#include "session/FileProblemPage.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace skyfleet {

namespace {

// A line holds this many characters of the message on any screen: the font
// follows the screen's width.
constexpr std::size_t LINE_CHARACTERS = 44;
constexpr const char* TITLE = "Skyfleet cannot start";
constexpr const char* HINT = "Click or press a key to close";

// The text cut into lines of at most LINE_CHARACTERS, at spaces when a line has one.
void Wrap(std::string_view text, std::vector<std::string>& into)
{
    while (text.size() > LINE_CHARACTERS) {
        // The search includes index 44, just past a full line, so 44 characters followed by a
        // space stay on one line.
        std::size_t cut = text.rfind(' ', LINE_CHARACTERS);
        // A cut at 0 would take nothing off the text and loop forever. Without a usable space the
        // text is cut hard: 100 characters become 44, 44 and 12.
        if (cut == std::string_view::npos || cut == 0) {
            cut = LINE_CHARACTERS;
        }
        into.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    // Added even when empty, so a blank line in a message stays a blank line on the page.
    into.emplace_back(text);
}

} // namespace

FileProblemPage::FileProblemPage(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems) {
        std::string_view rest = problem;
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            Wrap(rest.substr(0, end), lines);
            rest.remove_prefix(end + 1);
        }
        Wrap(rest, lines);
    }
}

std::vector<engine::Overlay::Item> FileProblemPage::Picture(engine::Vec2 screen) const
{
    // A screen 1320 wide gives 1320 / 26.4 = 50 font pixels and a line height of 70.
    const float font = screen.x / (static_cast<float>(LINE_CHARACTERS) * 0.6f);
    const float lineHeight = font * 1.4f;
    std::vector<Item> items(1);
    items.back().rect = {0, 0, screen.x, screen.y};
    items.back().color = {0.08f, 0.09f, 0.12f, 1.0f};
    const auto label = [&](float top, std::string text, engine::Color color, bool bold) {
        Item& item = items.emplace_back();
        item.kind = Item::Kind::Label;
        item.rect = {0, top, screen.x, lineHeight};
        item.color = color;
        item.text = std::move(text);
        item.fontPixels = font;
        item.bold = bold;
    };
    // The four extra rows are the title, the blank one under it, the blank one after the problems,
    // and the hint.
    const float block = lineHeight * static_cast<float>(lines.size() + 4);
    // A block taller than the screen starts at 0, which keeps the title visible.
    float top = std::max(0.0f, (screen.y - block) * 0.5f);
    label(top, TITLE, {1.0f, 0.55f, 0.45f, 1.0f}, true);
    top += lineHeight * 2;
    for (const std::string& line : lines) {
        label(top, line, engine::Color::White(), false);
        top += lineHeight;
    }
    label(top + lineHeight, HINT, {0.6f, 0.65f, 0.7f, 1.0f}, false);
    return items;
}

std::vector<engine::Overlay::Button> FileProblemPage::Buttons(engine::Vec2 /*screen*/) const
{
    return {};
}

bool FileProblemPage::Covers(engine::Vec2 /*screen*/, engine::Vec2 /*point*/) const
{
    return true;
}

void FileProblemPage::Tap(engine::Vec2 /*screen*/, engine::Vec2 /*point*/)
{
    closed = true;
}

void FileProblemPage::Advance(double /*seconds*/) {}

} // namespace skyfleet
