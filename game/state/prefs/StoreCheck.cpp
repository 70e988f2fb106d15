/*
 * Checks at start whether the bound store's check value deciphers, and lists the stored values
 * that cannot be read. Run calls CheckKeyMaterial first, because that may set the store's file
 * aside and start a fresh one, and UnreadableKeys after it, so the list describes the store the
 * game goes on with. Both reach the store through CPlayerPrefs and leave early when none is bound.
 */
#include "game/state/prefs/StoreCheck.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/PrefStore.h"

#include <algorithm>
#include <optional>

namespace Vantorel {

namespace {

// The value goes in through CPlayerPrefs while the flush goes to `store`, so `store` must be the
// bound one, as it is for both calls in CheckKeyMaterial.
void Stamp(engine::PrefStore& store)
{
    CPlayerPrefs::SetEnciphered(StoreCheck::CHECK_KEY, StoreCheck::CHECK_TEXT);
    (void)store.Flush(); // a failure is logged and retried with the next flush
}

// Native ints and floats (written with the cipher off) and the plain texts of
// doubles read without deciphering; everything else must decipher.
bool Readable(const engine::PrefStore& store, const std::string& key)
{
    const auto text = store.GetString(key);
    if (!text) {
        return true;
    }
    // A text such as "12.5" parses as a double and passes here without the cipher being tried.
    if (text->empty() || engine::format::ParseDouble(*text)) {
        return true;
    }
    return CPlayerPrefs::Decipher(key).has_value();
}

} // namespace

StoreCheck::KeyMaterial StoreCheck::CheckKeyMaterial()
{
    engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr) {
        return KeyMaterial::Matches;
    }
    if (!store->HasKey(CHECK_KEY)) {
        Stamp(*store);
        return KeyMaterial::Stamped;
    }
    // Compares optionals, so a value that does not decipher and one that deciphers to another text
    // both count as other key material.
    if (CPlayerPrefs::Decipher(CHECK_KEY) == std::optional<std::string>(StoreCheck::CHECK_TEXT)) {
        return KeyMaterial::Matches;
    }
    const std::string file = store->File().string();
    std::string error;
    const auto aside = store->SetAside("wrong-key", error);
    if (!aside) {
        engine::LogLine("Preferences file " + file + " was written with other key material and could not be moved aside ("
            + error + "); it is left untouched and this run keeps its values in memory only.");
        // Returns without stamping, so the old file's check value is not overwritten.
        return KeyMaterial::WrongKey;
    }
    engine::LogLine("Preferences file " + file + " was written with other key material than "
        + "engine-settings.json holds; kept it as " + aside->string() + " and started a new one. "
        + "Put the old engine-settings.json back and that file in place of prefs.db to restore it.");
    // The fresh store needs its own check value, or the next start would find none and answer
    // Stamped instead of Matches.
    Stamp(*store);
    return KeyMaterial::WrongKey;
}

std::vector<std::string> StoreCheck::UnreadableKeys()
{
    std::vector<std::string> unreadable;
    const engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr) {
        return unreadable;
    }
    for (const std::string& key : store->Keys()) {
        // The check value is left out because CheckKeyMaterial has already judged it.
        if (key != CHECK_KEY && !Readable(*store, key)) {
            unreadable.push_back(key);
        }
    }
    std::sort(unreadable.begin(), unreadable.end());
    return unreadable;
}

void StoreCheck::Run()
{
    (void)CheckKeyMaterial();
    const std::vector<std::string> unreadable = UnreadableKeys();
    if (unreadable.empty()) {
        return;
    }
    std::string names;
    for (const std::string& key : unreadable) {
        names += (names.empty() ? "" : ", ") + key;
    }
    engine::LogLine("Preferences that could not be read and are treated as absent: " + names);
}

} // namespace Vantorel
