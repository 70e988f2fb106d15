/*
 * Watches the preference store and puts up one ok dialog when its writing is not possible. Start
 * subscribes to the store's changes, and both the subscription and Start itself lead to
 * ShowIfNeeded, which picks the message, fills in the reason, breaks the lines and hands the text
 * to DialogController. The mark that a problem was told lives in the store, not in this component.
 */
#include "framework/dialog/SaveProblemNotice.h"

#include "framework/dialog/DialogController.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/persist/PrefStore.h"

#include <algorithm>

namespace Vantorel {

namespace {

// Replaces the first placeholder; a text without one comes back unchanged.
std::string WithReason(std::string text, const std::string& reason)
{
    constexpr std::string_view PLACEHOLDER = "{reason}";
    if (const auto at = text.find(PLACEHOLDER); at != std::string::npos) {
        text.replace(at, PLACEHOLDER.size(), reason);
    }
    return text;
}

// Breaks each line longer than `length` at its last space that fits (a word
// longer than a line keeps a line of its own).
std::string BrokenIntoLines(const std::string& text, std::size_t length)
{
    if (length == 0) {
        return text;
    }
    std::string out;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (const char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = out.size() - 1;
        }
        // With length 10, "cannot save now" passes the limit at the "e" of "save", so the space at
        // index 6 becomes the break, giving "cannot" and "save now". A longer word has no space to
        // break at until the one after it arrives.
        if (out.size() - lineStart > length && lastSpace != std::string::npos && lastSpace >= lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

} // namespace

void SaveProblemNotice::Start()
{
    if (engine::PrefStore* store = CPlayerPrefs::Store()) {
        subscription = store->WritingChanged().Subscribe([this] { ShowIfNeeded(); });
    }
    // The state may have changed before the subscription existed, so it is checked once directly.
    ShowIfNeeded();
}

void SaveProblemNotice::OnDestroy()
{
    // The subscribed callback holds this component's pointer and must not outlive it.
    subscription.Reset();
}

void SaveProblemNotice::ShowIfNeeded()
{
    engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr || store->WritingState() == engine::PrefStore::Writing::Possible || store->ProblemReported()
        || DialogController::instance == nullptr) {
        return;
    }
    // Marked after the controller test, so a problem met without a controller stays unreported and
    // can be told later.
    store->MarkProblemReported();
    const bool keptAway = store->WritingState() == engine::PrefStore::Writing::KeptAway;
    // Over whatever is open, which comes back when the player has read it.
    const std::string text = WithReason(keptAway ? keptAwayMessage : message, store->WritingProblem());
    // The reason is already in the text, so its words count towards the line length. A negative
    // lineLength acts as 0, which means no breaking.
    DialogController::instance->ShowOkDialog(title, BrokenIntoLines(text, static_cast<std::size_t>(std::max(lineLength, 0))),
        nullptr, DialogShow::STACK);
}

void SaveProblemNotice::DeclareFields(engine::FieldList& fields)
{
    fields.Field("title", &SaveProblemNotice::title)
        .Field("message", &SaveProblemNotice::message)
        .Field("keptAwayMessage", &SaveProblemNotice::keptAwayMessage)
        .Field("lineLength", &SaveProblemNotice::lineLength);
}

} // namespace Vantorel
