#pragma once

#include "game/state/Rules.h"

#include "framework/scene/BaseController.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PrefStore;
class Text;
}

namespace Vantorel {

class CareerDialog;
class ExchangeSpeedDialog;
class GiftBox;
class GuideManager;
class LevelUpBonus;
class MultiPooler;
class MergePlane;
class OfflineEarning;
class ParkingManager;
class ParkingPlace;
class Plane;
class PlayerLevel;
class RunSlotManager;
class ShopDialog;
class SpeedX2Dialog;

// The home scene's controller: start-up, buying, spawning, the saved layout
// of the parking grid and the home dialogs. Every field is authored in the scene.
class HomeController final : public engine::Behaviour<HomeController, BaseController> {
public:
    // Plane templates (inactive); element i is plane index i, level i + 1.
    std::vector<Plane*> planeTemplates;
    GiftBox* boxTemplate = nullptr;
    engine::Text* buyPrice = nullptr;
    ParkingManager* parkingManager = nullptr;
    RunSlotManager* slotManager = nullptr;
    PlayerLevel* playerLevel = nullptr;
    CareerDialog* career = nullptr;
    ShopDialog* shop = nullptr;
    ExchangeSpeedDialog* exchangeDialog = nullptr;
    SpeedX2Dialog* speedX2Dialog = nullptr;
    MergePlane* mergePlane = nullptr;
    LevelUpBonus* levelBonus = nullptr;
    engine::GameObject* deleteBin = nullptr;
    engine::GameObject* coinEffectTemplate = nullptr;
    // Reused coin bursts (slot 0 holds copies of coinEffectTemplate); without
    // one, every burst is a new copy.
    MultiPooler* coinPool = nullptr;
    GuideManager* guideManager = nullptr;
    OfflineEarning* offEarning = nullptr;
    engine::GameObject* rubyShop = nullptr;

    // The controller of the running home scene, or nullptr.
    static HomeController* instance;

    // Preference key of the saved layout and its text when nothing is saved.
    static constexpr const char* SAVE_KEY = "saved_list_planes";
    static constexpr const char* EMPTY_LAYOUT = R"({"listPlanes":[],"listBoxes":[]})";

    // True while the merge, shop, career, exchange, boost or level-up panel is visible.
    [[nodiscard]] bool IsDialogShowed() const;
    // Builds grid and runway, refreshes balances and the price, starts the tutorial.
    void InitGame();
    // Shows the coin price of the current plane index on the buy label.
    void UpdatePrice();
    // The buy button: buys one plane of the current plane index.
    void OnBuyClick();
    // Pays for one plane of the index and puts it (or a gift box) on the first
    // empty place; a refusal shows a toast and changes nothing.
    void CheckAndSpawnNewPlane(int index, bool hasBox);
    // Why buying one plane of the index would be refused now (Refusal::None: it would not).
    [[nodiscard]] Refusal PurchaseRefusal(int index) const;
    // A copy of the template of planeIndex on the place; nullptr for an unknown index or no place.
    Plane* SpawnAPlane(int planeIndex, ParkingPlace* parkPlace, bool scaleUp);
    // A closed gift box holding planeIndex on the place; nullptr when there is no template or place.
    GiftBox* SpawnABox(int planeIndex, ParkingPlace* parkPlace);
    // A coin burst at a world position; it removes itself.
    void ShowCoinEffect(engine::Vec3 position);

    // Dialog buttons: each shows its panel, then offers an interstitial.
    // Career panel, with the button sound.
    void ShowCareerDialog();
    // Shop panel, without the button sound.
    void ShowShopDialog();
    // Coin-to-speed-coin exchange, with the button sound.
    void ShowExchangeDialog();
    // Ruby dialog, with the button sound.
    void ShowRubyShop();
    // Double-speed dialog, with the button sound.
    void ShowSpeedX2Dialog();
    // Announces the plane level reached by a merge from plane index fromIndex.
    void ShowMergeNewPlane(int fromIndex);
    // Shows the level-up reward once no blocking dialog is open.
    void ShowLevelBonus(int newLevel);
    // The waiting routine behind ShowLevelBonus.
    engine::Routine IEShowBonus(int newLevel);

    // Hides the career, exchange and boost panels.
    void CloseDialog();
    // Hides the shop and starts the automatic opening of every gift box.
    void CloseShop();
    // Hides the ruby dialog.
    void CloseRubyShop();
    // Hides the new-plane panel.
    void CloseMergePlane();
    // Hides the level-up reward panel.
    void CloseBonus();
    // Hides the offline-earnings dialog; pays nothing. Settles the offline
    // clock: the time away it offered is no longer owed.
    void CloseOffEarning();
    // Closes the open home panel through its own close operation, as its close
    // button would (sound included); with several open, the one drawn on top.
    // False when no panel is open.
    bool CloseOpenPanel();

    // Stores the layout of the parking grid (no write when it is as stored).
    void SaveGame();
    // What stands on the grid or flies has changed: SaveGame runs once at the
    // end of this frame, in the same flush as the frame's balance writes.
    void MarkLayoutChanged();
    // Restores the stored layout (once, at start-up); unusable records are skipped.
    void LoadGame();
    // Opens the offline-earnings dialog when the game was away long enough
    // with planes flying. From then on every flush stamps the offline clock.
    void CheckAndShowOfflineEarning();

    // The base controller's set-up, then registers as instance.
    void Awake() override;
    // The base start, main music unless boosted, InitGame, LoadGame.
    void Start() override;
    // The back key, when no framework dialog takes it: closes the open panel,
    // or with none open shows the pause dialog.
    void Update() override;
    // Clears instance when it is this one.
    void OnDestroy() override;
    // Pause: base handling, SaveGame, offline stamp. Resume: base handling, offline check.
    void OnApplicationPause(bool paused) override;
    // SaveGame, then the offline stamp.
    void OnApplicationQuit() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    // Gives the collaborators the scene authored on it their way back to it.
    void HandOver();
    [[nodiscard]] PlaneOffer OfferOf(int index, bool placeFree) const;

    // What a flush writes besides the frame's changes: the grid when it
    // changed, and with anything to write the offline clock and the boost's
    // time left, so that a kill finds them as of the last flush.
    void OnStoreFlush(const engine::PrefStore& store);

    bool layoutChanged = false;
    // Seconds away that the open welcome-back panel offers and no claim or
    // close has settled yet (0 with none): a flush stamps the offline clock
    // that much before now, so a kill keeps the offer and adds only the time
    // after it. Nothing until the time away was read (start-up, pause): a
    // flush then leaves the clock alone.
    std::optional<int> awayOffered;
    // The layout text as the store holds it, so that an unchanged grid is not written again.
    std::string savedLayout;
    engine::Subscription storeFlush;
};

} // namespace Vantorel
