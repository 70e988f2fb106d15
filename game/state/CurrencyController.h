#pragma once

#include "engine/core/Event.h"
#include "engine/persist/DataFile.h"

#include <array>
#include <cstddef>
#include <string>

namespace Vantorel {

// The three balances (0 coin, 1 speed coin, 2 ruby), their running totals,
// credit and debit. Every successful change is announced.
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
    static engine::Event<float> onBallanceIncreased;

    // Balance of a currency; an index outside 0 to 2 reads 0.
    [[nodiscard]] static float GetBalance(int index);
    // Store a balance; it reaches the disk with the flush at the end of this frame.
    static void SetBalance(int index, float value);
    // Sum of every credit ever made in a currency; an index outside 0 to 2 reads 0.
    [[nodiscard]] static float GetTotalEarning(int index);
    // Store the running total of a currency (no flush).
    static void SetTotalEarning(int index, float value);
    // Add the amount to the balance and the total (one flush carries both),
    // then announce both events.
    static void CreditBalance(int index, float value);
    // Take the amount when the balance covers it; false (and no change) otherwise.
    [[nodiscard]] static bool DebitBalance(int index, float value);
};

} // namespace Vantorel
