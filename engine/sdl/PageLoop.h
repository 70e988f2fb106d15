#pragma once

#include <functional>

namespace engine {
class PrefStore;
class World;
} // namespace engine

namespace engine::sdl {

class Window;

// The game inside a web page. The browser owns the loop: this hands it one
// step of the window a frame and returns at once, so the window, the world
// and the store must outlive the call (the page keeps them until it goes).
// The page's own events arrive through skyfleet_page_event: hidden runs the
// pause hooks, shown the resume hooks, and the page going away `quit`. The
// store's file is copied into the browser's storage after every flush.
void RunInPage(Window& window, World& world, PrefStore* store, std::function<void()> quit);

// Ends the game in the page as its going away does: the quit hooks run and
// the store is saved; nothing of the game is used after.
void EndPage();

// Writes what the store holds now to its file and the browser's storage.
void SaveStoreInPage();

} // namespace engine::sdl
