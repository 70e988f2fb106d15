#pragma once

#include "engine/persist/DataFile.h"

#include <cstdint>
#include <vector>

namespace Vantorel {

// Every persisted number of the game, one accessor pair per value. Getters
// return the documented default for an absent key and never write it.
class Utils final {
    static int BasePrice();
    static int StartingPlaces();
    static int StartingSlots();

public:
    Utils() = delete;

    // Coin price of plane index 0 (assets/data/economy.json).
    static constexpr engine::DataValue<int, &BasePrice> BASE_PRICE{};
    // The action clock that holds the END time of the double-speed boost.
    static constexpr const char* SPEED_X2_ACTION = "speed_x2";
    // The seconds the boost had left when its end time was last written.
    static constexpr const char* SPEED_X2_REMAINING_KEY = "speed_x2_remaining";
    // The parking places and runway slots of a new game (level-up rewards add
    // to them; assets/data/economy.json).
    static constexpr engine::DataValue<int, &StartingPlaces> FIRST_NUM_OF_PLACES{};
    static constexpr engine::DataValue<int, &StartingSlots> FIRST_NUM_OF_SLOT{};

    [[nodiscard]] static int GetNumOfPlaces();
    static void SetNumOfPlaces(int number);
    // Coin price of a plane index; absent or unreadable: BASE_PRICE × 6^index
    // (exact to index 20; saturated at the 64-bit range far beyond the game's planes).
    [[nodiscard]] static std::int64_t GetPrice(int index);
    static void SetPrice(int index, std::int64_t newPrice);
    // Ruby price of a plane index; absent or unreadable: 2^(index − 6), 0 below index 6.
    [[nodiscard]] static std::int64_t GetPriceRuby(int index);
    static void SetPriceRuby(int index, std::int64_t newPrice);
    [[nodiscard]] static int GetCurrentPlaneIndex();
    static void SetCurrentPlaneIndex(int index);
    [[nodiscard]] static int GetNumOfSlot();
    static void SetNumOfSlot(int number);
    [[nodiscard]] static int GetUnlockedPlaneLevel();
    static void SetUnlockedPlaneLevel(int level);
    [[nodiscard]] static int GetPlayerLevel();
    static void SetPlayerLevel(int level);
    // Absent: the first threshold of the level table.
    [[nodiscard]] static int GetPassLevelPoint();
    static void SetPassLevelPoint(int point);
    // Whether a threshold is stored and reads back (else the default stands in).
    [[nodiscard]] static bool IsPassLevelPointStored();
    [[nodiscard]] static int GetXPPoint();
    static void SetXPPoint(int point);
    [[nodiscard]] static int GetUnlockedAirlineLevel();
    static void SetUnlockedAirlineLevel(int level);
    // New levels whose reward waits for its claim, in the order they were reached.
    [[nodiscard]] static std::vector<int> GetPendingLevelBonus();
    static void SetPendingLevelBonus(const std::vector<int>& levels);
    [[nodiscard]] static int GetBuyedPlane();
    static void SetBuyedPlane(int num);
    [[nodiscard]] static bool GetMergedPlane();
    static void SetMergedPlane();
    [[nodiscard]] static bool GetRunnedPlane();
    static void SetRunnedPlane();
    [[nodiscard]] static bool GetReturnedPlane();
    static void SetReturnedPlane();
    // The tutorial is finished: a plane has been called back once.
    [[nodiscard]] static bool IsGuideDone();
    // The double-speed boost runs: "speed_x2" was stamped and now is before its end time.
    // A clock set back never lengthens it: the end time is kept with the
    // time the boost had left, and an end farther off than that moves to now
    // plus that time (stored so, by the boost's getters).
    [[nodiscard]] static bool IsSpeedX2();
    // Seconds the boost still runs, in single precision: 0 when it does not
    // run; a damaged end time far ahead gives the largest float, never infinity.
    [[nodiscard]] static float GetSpeedX2RemainingTime();
    // A purchase: the boost runs `seconds` from now.
    static void SetSpeedX2RemainingTime(float seconds);
    // Brings the stored time left up to date; the home scene does it with every flush, so a clock set back gives back at
    // most the time since the last one. Nothing for a boost never bought.
    static void KeepSpeedX2RemainingTime();
};

} // namespace Vantorel
