#include "game/RegisterGameTypes.h"

#include "game/camera/AdaptOrthoSize.h"
#include "game/camera/CameraManager.h"
#include "game/camera/ZoneFraming.h"
#include "game/economy/Customer.h"
#include "game/economy/CustomerLineup.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/FacilityCollider.h"
#include "game/economy/FacilityUnlockCondition.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/IdleDataSheet.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ProductModel.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/SceneLabel.h"
#include "game/economy/SignClearance.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/economy/TreasureFC.h"
#include "game/economy/UpgradeProgress.h"
#include "game/flow/Cheat.h"
#include "game/flow/ConveyorTexture.h"
#include "game/flow/GameLauncher.h"
#include "game/flow/GameSounds.h"
#include "game/flow/IdleConst.h"
#include "game/flow/IdleGameManager.h"
#include "game/flow/LevelCompletePanel.h"
#include "game/flow/LevelSequence.h"
#include "game/flow/PointingArrow.h"
#include "game/flow/RandomMat.h"
#include "game/flow/SaveIcon.h"
#include "game/flow/SaveNoticeBanner.h"
#include "game/flow/SyncBones.h"
#include "game/flow/TestAutoSave.h"
#include "game/flow/Tutorial.h"
#include "game/flow/WelcomeBack.h"
#include "game/flow/WorkersManager.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerFarmTool.h"
#include "game/player/PlayerPickUpTrigger.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResGUI.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "game/player/WalletChip.h"
#include "game/player/WalletGainLabels.h"

namespace sw::game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
    registry.Register<IdleDataSheet>("IdleDataSheet");
    registry.Register<GameLauncher>("GameLauncher");
    registry.Register<IdleGameManager>("IdleGameManager");
    registry.Register<IdleConst>("IdleConst");
    registry.Register<TestAutoSave>("TestAutoSave");
    registry.Register<SaveIcon>("SaveIcon");
    registry.Register<ProductModel>("ProductModel");
    registry.Register<InfoBubble>("InfoBubble");
    registry.Register<SceneLabel>("SceneLabel");
    registry.Register<PlayerAbilities>("PlayerAbilities");
    registry.Register<JoystickInput>("JoystickInput");
    registry.Register<PlayerAnimation>("PlayerAnimation");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<AdaptOrthoSize>("AdaptOrthoSize");
    registry.Register<ZoneFraming>("ZoneFraming");

    // Wallet, carried stack, resource items and piles.
    registry.Register<PlayerRes>("PlayerRes");
    registry.Register<PlayerResGUI>("PlayerResGUI");
    registry.Register<WalletChip>("WalletChip");
    registry.Register<PlayerResourceStack>("PlayerResourceStack");
    registry.Register<ResourceObject>("ResourceObject");
    registry.Register<ResourceObjectRigidBody>("ResourceObjectRigidBody");
    registry.Register<PlayerPickUpTrigger>("PlayerPickUpTrigger");
    registry.Register<ResourcePile>("ResourcePile");

    // Facility base: zones, unlock conditions and the level's registry. Each concrete facility
    // registers under its own name; the base is never placed on its own.
    registry.Register<FacilityCollider>("FacilityCollider");
    registry.Register<FacilityUnlockCondition>("FacilityUnlockCondition");
    registry.Register<FacilitiesManager>("FacilitiesManager");

    // The factory.
    registry.Register<FactoryFC>("FactoryFC");

    // Market: the facility, its queue and the customers in it.
    registry.Register<MarketFC>("MarketFC");
    registry.Register<CustomerLineup>("CustomerLineup");
    registry.Register<Customer>("Customer");

    // Research, and the two facilities that bracket a level: the treasure chest and the door.
    registry.Register<ResearchFC>("ResearchFC");
    registry.Register<TreasureFC>("TreasureFC");
    registry.Register<LevelDoor>("LevelDoor");
    // Debug commands, the workers' place in the game manager and the small scene behaviours.
    registry.Register<Cheat>("Cheat");
    registry.Register<WorkersManager>("WorkersManager");
    registry.Register<RandomMat>("RandomMat");
    registry.Register<ConveyorTexture>("ConveyorTexture");
    registry.Register<SyncBones>("SyncBones");
    // Sugar cane field: the facility, its plants, and the player's tool that harvests them.
    registry.Register<SugarCaneField>("SugarCaneField");
    registry.Register<SugarCane>("SugarCane");
    registry.Register<PlayerFarmTool>("PlayerFarmTool");

    // The first level's tutorial and the arrow it moves.
    registry.Register<Tutorial>("Tutorial");
    registry.Register<PointingArrow>("PointingArrow");
    // The level's entry and exit flights.
    registry.Register<LevelSequence>("LevelSequence");
    registry.Register<LevelCompletePanel>("LevelCompletePanel");
    registry.Register<SaveNoticeBanner>("SaveNoticeBanner");
    registry.Register<GameSounds>("GameSounds");

    // Feedback: floating gains, the welcome-back banner, upgrade bars.
    registry.Register<WalletGainLabels>("WalletGainLabels");
    registry.Register<WelcomeBack>("WelcomeBack");
    registry.Register<UpgradeProgress>("UpgradeProgress");
    registry.Register<SignClearance>("SignClearance");
}

}  // namespace sw::game
