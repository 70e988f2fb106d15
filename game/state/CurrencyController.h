#pragma once

#include "engine/core/Event.h"
#include "engine/persist/DataFile.h"
#include "game/state/Currency.h"

#include <array>
#include <cstddef>
#include <string>

namespace Vantorel {

// The three balances, their running totals, credit and debit. Every
// successful change is announced. Balances are doubles: whole coins stay
// exact up to 2^53, where a float already drops an 800-coin lap at 10^11.
class CurrencyController final {
    static std::size_t CurrencyCount();
    static float StartingBalance(std::size_t slot);

public:
    CurrencyController() = delete;

    static const std::array<std::string, 3> CURRENCIES;
    // The balances of a new installation (assets/data/economy.json).
    static constexpr engine::DataArray<float, &CurrencyCount, &StartingBalance> DEFAULT_CURRENCIES{};

    // Raised after every successful credit and debit.
    static engine::Event<> onBalanceChanged;
    // Raised after every credit, with the amount.
    static engine::Event<double> onBallanceIncreased;

    [[nodiscard]] static double GetBalance(Currency currency);
    // Store a balance; it reaches the disk with the flush at the end of this frame.
    static void SetBalance(Currency currency, double value);
    // Sum of every credit ever made in a currency.
    [[nodiscard]] static double GetTotalEarning(Currency currency);
    // Store the running total of a currency (no flush).
    static void SetTotalEarning(Currency currency, double value);
    // Add the amount to the balance and the total (one flush carries both),
    // then announce both events.
    static void CreditBalance(Currency currency, double value);
    // Take the amount when the balance covers it; false (and no change) otherwise.
    [[nodiscard]] static bool DebitBalance(Currency currency, double value);

    // The same by a scene's or a script's currency index: one outside 0 to 2
    // reads 0, is never written and never pays.
    [[nodiscard]] static double GetBalance(int index);
    static void SetBalance(int index, double value);
    [[nodiscard]] static double GetTotalEarning(int index);
    static void SetTotalEarning(int index, double value);
    static void CreditBalance(int index, double value);
    [[nodiscard]] static bool DebitBalance(int index, double value);
};

} // namespace Vantorel
