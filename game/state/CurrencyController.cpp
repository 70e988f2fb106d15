#include "game/state/CurrencyController.h"

#include "game/progression/GameTables.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <stdexcept>

#include <cstddef>
#include <optional>

namespace Vantorel {

const std::array<std::string, 3> CurrencyController::CURRENCIES{"coin", "speed", "ruby"};
engine::Event<> CurrencyController::onBalanceChanged;
engine::Event<float> CurrencyController::onBallanceIncreased;

namespace {

// The array slot of a currency index; nothing for an index outside 0 to 2.
std::optional<std::size_t> Slot(int index)
{
    if (index < 0 || index >= static_cast<int>(CurrencyController::CURRENCIES.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

std::string TotalKey(std::size_t slot)
{
    return "total_" + CurrencyController::CURRENCIES[slot];
}

} // namespace

std::size_t CurrencyController::CurrencyCount() { return CURRENCIES.size(); }

float CurrencyController::StartingBalance(std::size_t slot)
{
    const StartingBalances& start = GameTables::Economy().Get().startingBalances;
    switch (slot) {
    case 0:
        return start.coin;
    case 1:
        return start.speed;
    case 2:
        return start.ruby;
    default:
        throw std::out_of_range("no currency " + std::to_string(slot));
    }
}

float CurrencyController::GetBalance(int index)
{
    const auto slot = Slot(index);
    return slot ? CPlayerPrefs::GetFloat(CURRENCIES[*slot], DEFAULT_CURRENCIES[*slot]) : 0.0f;
}

void CurrencyController::SetBalance(int index, float value)
{
    const auto slot = Slot(index);
    if (!slot) {
        return;
    }
    CPlayerPrefs::SetFloat(CURRENCIES[*slot], value);
    // Not a flush now: whatever else this frame changes (the plane a debit
    // paid for, the total of a credit) must reach the disk with it.
    CPlayerPrefs::RequestSave();
}

float CurrencyController::GetTotalEarning(int index)
{
    const auto slot = Slot(index);
    return slot ? CPlayerPrefs::GetFloat(TotalKey(*slot), 0.0f) : 0.0f;
}

void CurrencyController::SetTotalEarning(int index, float value)
{
    if (const auto slot = Slot(index)) {
        CPlayerPrefs::SetFloat(TotalKey(*slot), value);
    }
}

void CurrencyController::CreditBalance(int index, float value)
{
    if (!Slot(index)) {
        return;
    }
    SetBalance(index, GetBalance(index) + value);
    SetTotalEarning(index, GetTotalEarning(index) + value);
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(value);
}

bool CurrencyController::DebitBalance(int index, float value)
{
    if (!Slot(index)) {
        return false;
    }
    const float balance = GetBalance(index);
    // Written as "not enough" so that a NaN amount is refused too.
    if (!(balance >= value)) {
        return false;
    }
    SetBalance(index, balance - value);
    onBalanceChanged.Invoke();
    return true;
}

} // namespace Vantorel
