/*
 * Moves a saved game between a data folder's store and a single file. Export opens the store,
 * collects its values and writes them out. Import reads and checks the file before it touches the
 * folder, then sets an existing store aside and restores the values into the new one. Each binds
 * the folder's store to CPlayerPrefs through an OpenedStore, because the SaveArchive and
 * StoreCheck calls are handed no store of their own.
 */
#include "session/SaveTransfer.h"

#include "session/GameSession.h"
#include "session/SaveValueCheck.h"

#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/prefs/SaveArchive.h"
#include "game/state/prefs/StoreCheck.h"

#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"

#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

namespace skyfleet {

namespace {

using Vantorel::CPlayerPrefs;
using Vantorel::SaveArchive;

using Report = SaveTransfer::Report;
using Outcome = SaveTransfer::Outcome;

// The folder's store, opened with the folder's own key and bound to the
// facade while it lives; the facade's earlier binding comes back after.
class OpenedStore final {
public:
    // The earlier binding is captured in the initializer list, before Bind replaces it.
    explicit OpenedStore(const std::filesystem::path& dataDir) : previous(CPlayerPrefs::Store())
    {
        // The folder's key has to be in place before values are read or written through the
        // facade.
        engine::SetCipherSettings(engine::LoadEngineSettings(dataDir));
        store = engine::PrefStore::Open(dataDir / PREFS_FILE);
        CPlayerPrefs::Bind(store.get());
    }
    // This body runs before the members are destroyed, so the facade lets go of the store while it
    // still exists.
    ~OpenedStore() { CPlayerPrefs::Bind(previous); }
    OpenedStore(const OpenedStore&) = delete;
    OpenedStore& operator=(const OpenedStore&) = delete;

    [[nodiscard]] engine::PrefStore& Get() const { return *store; }

private:
    // Not owned; it must outlive this object, since the destructor binds it again.
    engine::PrefStore* previous;
    std::unique_ptr<engine::PrefStore> store;
};

// The file's text, or why it cannot be taken. A file past the limit is not
// read further than the limit: an export of any game is far smaller.
std::variant<std::string, Report> ReadImport(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Report{Outcome::Refused, "Cannot read " + file.string() + "; nothing was changed."};
    }
    // The one extra byte tells a file exactly at the limit from a larger one: only the larger file
    // fills it.
    std::string text(SaveTransfer::MAX_IMPORT_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is expected here, so only
    // the bad bit counts as a read error.
    if (in.bad()) {
        return Report{Outcome::Refused, "Cannot read " + file.string() + "; nothing was changed."};
    }
    // Cuts off the zero padding that the read did not fill; an empty file gives an empty text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > SaveTransfer::MAX_IMPORT_BYTES) {
        return Report{Outcome::Refused, file.string() + " is larger than a save export can be (1 MB, " +
                                            std::to_string(SaveTransfer::MAX_IMPORT_BYTES) +
                                            " bytes); nothing was changed."};
    }
    return text;
}

// Written beside the file and moved over it, so a failed write leaves the old file.
bool WriteWhole(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing writes out what is still buffered, so an error that shows only then is caught by
        // the test below.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

std::string Count(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " value" : " values");
}

} // namespace

Report SaveTransfer::Export(const std::filesystem::path& dataDir, const std::filesystem::path& file)
{
    std::error_code ignored;
    // Tested before OpenedStore is made, so a refusal leaves the cipher settings and the facade's
    // binding as they were.
    if (!std::filesystem::exists(dataDir / PREFS_FILE, ignored)) {
        return {Outcome::Refused, "There is no saved game in " + dataDir.string() + " (no " + PREFS_FILE + ")."};
    }
    const OpenedStore store(dataDir);
    const SaveArchive::Values values = SaveArchive::Collect();
    // Needs the store still bound. These keys do not stop the export: the outcome stays Done and
    // the message names them.
    const std::vector<std::string> unreadable = Vantorel::StoreCheck::UnreadableKeys();
    if (!WriteWhole(file, SaveArchive::Write(values))) {
        return {Outcome::Failed, "Could not write " + file.string() + "; nothing was exported."};
    }
    std::string message = "Exported " + Count(values.size()) + " from " + dataDir.string() + " to " + file.string() + ".";
    if (!unreadable.empty()) {
        message += " " + Count(unreadable.size()) + " could not be deciphered here and went as stored:";
        for (const auto& key : unreadable) {
            message += " " + key;
        }
        message += ".";
    }
    return {Outcome::Done, message};
}

Report SaveTransfer::Import(const std::filesystem::path& dataDir, const std::filesystem::path& file)
{
    auto text = ReadImport(file);
    if (auto* refused = std::get_if<Report>(&text)) {
        return std::move(*refused);
    }
    const SaveArchive::ReadResult read = SaveArchive::Read(std::get<std::string>(text));
    if (read.problem != SaveArchive::Problem::None) {
        return {Outcome::Refused, file.string() + " " + read.message + "; nothing was changed."};
    }
    // Declared outside the try block so that the finding can be reported after it.
    std::optional<SaveValueCheck::BadValue> bad;
    try {
        bad = SaveValueCheck::FirstBadValue(read.values);
    } catch (const std::exception& error) {
        // The game's own data files say what a value may be; without them nothing is taken.
        return {Outcome::Refused, "Cannot check " + file.string() + " (" + error.what() + "); nothing was changed."};
    }
    if (bad) {
        return {Outcome::Refused, file.string() + " holds a value no game could have: \"" + bad->key + "\" " +
                                      bad->why + "; nothing was changed."};
    }

    // The folder is first touched here; the refusals above have all returned by now, which is what
    // makes their "nothing was changed" true.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    // Asked before OpenedStore is made, because opening may create the file and a new folder would
    // then seem to have held a game.
    const bool hadStore = std::filesystem::exists(dataDir / PREFS_FILE, ignored);
    const OpenedStore store(dataDir);
    std::string kept;
    if (hadStore) {
        // Folded into one file first, so the copy kept is whole by itself.
        (void)store.Get().Checkpoint();
        std::string error;
        const auto aside = store.Get().SetAside("before-import", error);
        // If the old store cannot be kept, the import stops before Restore, so the old values are
        // not written over.
        if (!aside) {
            return {Outcome::Refused,
                    "Could not keep the current store aside (" + error + "); nothing was imported."};
        }
        // Stays empty when there was no earlier store, so both messages below can append it
        // without a test.
        kept = " The previous store is kept as " + aside->string() + ".";
    }
    // Writes through the facade into the store bound above, and the flush then puts the values on
    // disk. If that fails, the message still says where the previous store went.
    SaveArchive::Restore(read.values);
    if (!store.Get().Flush()) {
        return {Outcome::Failed, "Could not write the imported values to " + store.Get().File().string() + "." + kept};
    }
    return {Outcome::Done, "Imported " + Count(read.values.size()) + " from " + file.string() + " into " +
                               dataDir.string() + "." + kept};
}

} // namespace skyfleet
