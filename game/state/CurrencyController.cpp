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

// Balances and totals are read far more often than they change (every
// panel refresh, every look the simulator takes): each keeps the value it
// last read or wrote, which holds while nothing a read depends on has moved
// (CPlayerPrefs::CurrentReadState), so such a read is a compare and a field.
struct Kept {
    bool valid = false;
    CPlayerPrefs::ReadState at;
    double value = 0.0;
};

std::array<Kept, 3>& KeptBalances()
{
    static std::array<Kept, 3> kept;
    return kept;
}

std::array<Kept, 3>& KeptTotals()
{
    static std::array<Kept, 3> kept;
    return kept;
}

double Read(const std::string& key, Kept& kept, double defaultValue)
{
    const CPlayerPrefs::ReadState state = CPlayerPrefs::CurrentReadState();
    if (!kept.valid || !(kept.at == state)) {
        kept.value = CPlayerPrefs::GetWideFloat(key, defaultValue);
        kept.at = state;
        // With no store a read answers the default and a write goes nowhere: nothing to keep.
        kept.valid = CPlayerPrefs::Store() != nullptr;
    }
    return kept.value;
}

// The text written reads back as exactly this double, so the write is what a read would give.
void Write(const std::string& key, Kept& kept, double value)
{
    CPlayerPrefs::SetWideFloat(key, value);
    kept.value = value;
    kept.at = CPlayerPrefs::CurrentReadState();
    kept.valid = CPlayerPrefs::Store() != nullptr;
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
    return Read(BalanceKey(currency), KeptBalances()[SlotOf(currency)], DEFAULT_CURRENCIES[SlotOf(currency)]);
}

void CurrencyController::SetBalance(Currency currency, double value)
{
    Write(BalanceKey(currency), KeptBalances()[SlotOf(currency)], value);
    // Not a flush now: whatever else this frame changes (the plane a debit
    // paid for, the total of a credit) must reach the disk with it.
    CPlayerPrefs::RequestSave();
}

double CurrencyController::GetTotalEarning(Currency currency)
{
    return Read(TotalKey(currency), KeptTotals()[SlotOf(currency)], 0.0);
}

void CurrencyController::SetTotalEarning(Currency currency, double value)
{
    Write(TotalKey(currency), KeptTotals()[SlotOf(currency)], value);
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
