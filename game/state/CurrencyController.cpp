#include "game/state/CurrencyController.h"

#include "game/progression/GameTables.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <stdexcept>

#include <cstddef>

namespace Vantorel {

const std::array<std::string, 3> CurrencyController::CURRENCIES{"coin", "speed", "ruby"};
engine::Event<> CurrencyController::onBalanceChanged;
engine::Event<double> CurrencyController::onBallanceIncreased;

namespace {

const std::string& BalanceKey(Currency currency)
{
    return CurrencyController::CURRENCIES[SlotOf(currency)];
}

const std::string& TotalKey(Currency currency)
{
    static const std::array<std::string, 3> keys{"total_coin", "total_speed", "total_ruby"};
    return keys[SlotOf(currency)];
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

double CurrencyController::GetBalance(Currency currency)
{
    return CPlayerPrefs::GetWideFloat(BalanceKey(currency), DEFAULT_CURRENCIES[SlotOf(currency)]);
}

void CurrencyController::SetBalance(Currency currency, double value)
{
    CPlayerPrefs::SetWideFloat(BalanceKey(currency), value);
    // Not a flush now: whatever else this frame changes (the plane a debit
    // paid for, the total of a credit) must reach the disk with it.
    CPlayerPrefs::RequestSave();
}

double CurrencyController::GetTotalEarning(Currency currency)
{
    return CPlayerPrefs::GetWideFloat(TotalKey(currency), 0.0);
}

void CurrencyController::SetTotalEarning(Currency currency, double value)
{
    CPlayerPrefs::SetWideFloat(TotalKey(currency), value);
}

void CurrencyController::CreditBalance(Currency currency, double value)
{
    SetBalance(currency, GetBalance(currency) + value);
    SetTotalEarning(currency, GetTotalEarning(currency) + value);
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(value);
}

bool CurrencyController::DebitBalance(Currency currency, double value)
{
    const double balance = GetBalance(currency);
    // Written as "not enough" so that a NaN amount is refused too.
    if (!(balance >= value)) {
        return false;
    }
    SetBalance(currency, balance - value);
    onBalanceChanged.Invoke();
    return true;
}

double CurrencyController::GetBalance(int index)
{
    const auto currency = CurrencyOf(index);
    return currency ? GetBalance(*currency) : 0.0;
}

void CurrencyController::SetBalance(int index, double value)
{
    if (const auto currency = CurrencyOf(index)) {
        SetBalance(*currency, value);
    }
}

double CurrencyController::GetTotalEarning(int index)
{
    const auto currency = CurrencyOf(index);
    return currency ? GetTotalEarning(*currency) : 0.0;
}

void CurrencyController::SetTotalEarning(int index, double value)
{
    if (const auto currency = CurrencyOf(index)) {
        SetTotalEarning(*currency, value);
    }
}

void CurrencyController::CreditBalance(int index, double value)
{
    if (const auto currency = CurrencyOf(index)) {
        CreditBalance(*currency, value);
    }
}

bool CurrencyController::DebitBalance(int index, double value)
{
    const auto currency = CurrencyOf(index);
    return currency && DebitBalance(*currency, value);
}

} // namespace Vantorel
