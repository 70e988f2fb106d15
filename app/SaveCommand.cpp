/*
 * Runs one save export or import and turns its result into a message and an exit status. SaveMain
 * sorts the arguments into a data folder and plain words, checks the words, and hands the work to
 * SaveTransfer. An import first takes the folder's lock, an export does not.
 */
#include "app/SaveCommand.h"

#include "session/GameSession.h"
#include "session/SaveTransfer.h"

#include "engine/persist/DataDir.h"

#include <optional>
#include <ostream>

namespace skyfleet {

namespace {

int Finish(const SaveTransfer::Report& report, std::ostream& out, std::ostream& err)
{
    (report.outcome == SaveTransfer::Outcome::Done ? out : err) << report.message << '\n';
    return report.outcome == SaveTransfer::Outcome::Done ? 0 : 1;
}

} // namespace

// Options may stand before, between or after the two words. Help ends the run as soon as the loop
// reaches it, before the words are checked.
int SaveMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> dataDir;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) {
                err << "--data-dir needs a value\n" << SAVE_USAGE;
                return 2;
            }
            dataDir = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << SAVE_USAGE;
            return 0;
        } else {
            words.push_back(args[i]);
        }
    }
    // An unknown option lands among the words, so "export a.sav --force" makes three of them and
    // ends here with the usage text.
    if (words.size() != 2 || (words[0] != "export" && words[0] != "import")) {
        err << SAVE_USAGE;
        return 2;
    }
    const auto folder = engine::ResolveDataDir(dataDir);
    if (words[0] == "export") {
        // Reads beside a running game, which goes on writing: no lock.
        return Finish(SaveTransfer::Export(folder, words[1]), out, err);
    }
    std::string refusal;
    // The lock is a local of this function, so it lives until Import has returned and its report
    // is printed. When it is refused, the stored values have not been touched.
    const auto lock = engine::DataDirLock::Take(folder, "save import", refusal);
    if (!lock) {
        err << "Nothing was imported: " << refusal << '\n';
        return EXIT_DATA_DIR_IN_USE;
    }
    return Finish(SaveTransfer::Import(folder, words[1]), out, err);
}

} // namespace skyfleet
