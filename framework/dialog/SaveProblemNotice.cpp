#include "framework/dialog/SaveProblemNotice.h"

#include "framework/dialog/DialogController.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/persist/PrefStore.h"

namespace Vantorel {

namespace {

std::string WithReason(std::string text, const std::string& reason)
{
    constexpr std::string_view PLACEHOLDER = "{reason}";
    if (const auto at = text.find(PLACEHOLDER); at != std::string::npos) {
        text.replace(at, PLACEHOLDER.size(), reason);
    }
    return text;
}

} // namespace

void SaveProblemNotice::Start()
{
    if (engine::PrefStore* store = CPlayerPrefs::Store()) {
        subscription = store->WritingChanged().Subscribe([this] { ShowIfNeeded(); });
    }
    ShowIfNeeded();
}

void SaveProblemNotice::OnDestroy()
{
    subscription.Reset();
}

void SaveProblemNotice::ShowIfNeeded()
{
    engine::PrefStore* store = CPlayerPrefs::Store();
    if (store == nullptr || store->WritingState() == engine::PrefStore::Writing::Possible || store->ProblemReported()
        || DialogController::instance == nullptr) {
        return;
    }
    store->MarkProblemReported();
    const bool keptAway = store->WritingState() == engine::PrefStore::Writing::KeptAway;
    // Over whatever is open, which comes back when the player has read it.
    DialogController::instance->ShowOkDialog(title, WithReason(keptAway ? keptAwayMessage : message,
        store->WritingProblem()), nullptr, DialogShow::STACK);
}

void SaveProblemNotice::DeclareFields(engine::FieldList& fields)
{
    fields.Field("title", &SaveProblemNotice::title)
        .Field("message", &SaveProblemNotice::message)
        .Field("keptAwayMessage", &SaveProblemNotice::keptAwayMessage);
}

} // namespace Vantorel
