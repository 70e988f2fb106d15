#pragma once

// One preference store for a whole fuzz run, bound to the facade with the
// cipher on; its file is removed at once, so it lives in memory (a target
// never flushes it).

#include "fuzz/support/FuzzFolder.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/persist/PrefStore.h"

#include <memory>

namespace fuzz {

inline engine::PrefStore& BoundStore()
{
    static const std::unique_ptr<engine::PrefStore> store = [] {
        const auto file = ScratchFolder("store") / "prefs.db";
        auto opened = engine::PrefStore::Open(file);
        std::filesystem::remove(file);
        Vantorel::CPlayerPrefs::Bind(opened.get());
        Vantorel::CPlayerPrefs::useRijndael(true);
        return opened;
    }();
    return *store;
}

} // namespace fuzz
