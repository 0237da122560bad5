/*
 * These tests exercise the queue and storage views with rows built by hand, against the real rules
 * of a world test stage. Reserving a part puts it in the picking queue, whose view takes a row
 * from a pool. Fixed steps work the pick until the part is stored, and a storage view then shows
 * it until it is scrapped or removed. A test starts the views it needs before reading their rows,
 * and may do so before or after parts arrive, since both cases are covered. Nothing moves by
 * itself: rules advance with the stage's steps, and row flights with the tween updates in
 * Seconds().
 */
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/ICardState.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/rules/partsshop/PartPickQueue.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/parts/PartPickItemUI.h"
#include "game/screens/parts/PartPickerQueueUI.h"
#include "game/screens/parts/PartStorageItemUI.h"
#include "game/screens/parts/PartsShopUI.h"
#include "game/screens/parts/PartsStorageUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/screens/widgets/PartConditionUI.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;
using AppData::Entities::VehiclePart;
using PartPtr = std::shared_ptr<VehiclePart>;

// The queue view and a storage view with pools of hand-built rows, on the world test stage: the
// real yard, parts department and picking queue (worked by the stage's fixed steps), recorded sounds.
class PartsScreenTest : public ::testing::Test {
protected:
    // Each object gets a RectTransform here, which StartQueue and StartStorage rely on when they
    // fetch it back with GetComponent.
    engine::core::SceneObject& Child(const std::string& name, engine::core::Transform* parent,
                                     glm::vec2 size = {100.0f, 100.0f}) {
        auto& object = stage.Stage().Scene().CreateObject(name, parent);
        object.AddComponent<engine::core::RectTransform>().SetSizeDelta(size);
        return object;
    }
    template <class T>
    T& Get() {
        return stage.Get<T>();
    }
    PartsShop::PartsShopState& Shop() { return Get<PartsShop::PartsShopState>(); }
    engine::tween::TweenManager& Tweens() { return Get<engine::tween::TweenManager>(); }

    PartConditionUI& Condition(engine::core::Transform* under) {
        auto& object = Child("Condition", under);
        auto& image = object.AddComponent<engine::ui::Image>();
        auto& condition = object.AddComponent<PartConditionUI>();
        condition.ConditionImage = &image;
        // Fills the lookup with five entries by casting 0 to 4 to the condition type, so value 3
        // is paired with the name Condition-3.
        for (int i = 0; i < 5; ++i) {
            condition.Conditions.push_back(
                {"Condition-" + std::to_string(i), static_cast<AppData::ItemConditionType>(i)});
        }
        return condition;
    }
    CountNotifyUI& Counter(engine::core::Transform* under) {
        auto& object = Child("Counter", under);
        auto& counter = object.AddComponent<CountNotifyUI>();
        counter.CountText = &object.AddComponent<engine::ui::Text>();
        return counter;
    }

    // Wires each widget before Init, then passes the row to the pool as owned elsewhere, because
    // the scene created its object. The row starts without a parent, and the queue view later
    // places it under its container.
    engine::di::MadeView<PartPickItemUI> MakeQueueRow() {
        auto& object = Child("PartPickItemUI", nullptr);
        auto& row = object.AddComponent<PartPickItemUI>();
        auto* under = &object.GetTransform();
        row.PartName = &Child("Name", under).AddComponent<engine::ui::Text>();
        row.Value = &Child("Value", under).AddComponent<engine::ui::Text>();
        row.Status = &Child("Status", under).AddComponent<engine::ui::Text>();
        row.PartIcon = &Child("Icon", under).AddComponent<engine::ui::Image>();
        row.PartCondition = &Condition(under);
        row.CancelButton = &Child("Cancel", under).AddComponent<engine::ui::Button>();
        row.Progress = &Child("Progress", under).AddComponent<engine::ui::Scrollbar>();
        row.Init(Get<engine::mediator::Mediator>(), Get<GameSoundBehavior::Pool>());
        // Lets a test tell a reused row from a newly built one.
        ++QueueRowsMade;
        return engine::di::MadeView<PartPickItemUI>::OwnedElsewhere(row);
    }
    engine::di::MadeView<PartStorageItemUI> MakeStorageRow() {
        auto& object = Child("PartStorageItemUI", nullptr, {200.0f, 60.0f});
        object.AddComponent<engine::ui::Image>();
        auto& row = object.AddComponent<PartStorageItemUI>();
        auto* under = &object.GetTransform();
        row.PartName = &Child("Name", under).AddComponent<engine::ui::Text>();
        row.Price = &Child("Price", under).AddComponent<engine::ui::Text>();
        row.Icon = &Child("Icon", under).AddComponent<engine::ui::Image>();
        row.Condition = &Condition(under);
        // The dragging base has an Init of its own, called by its qualified name because the row's
        // Init takes different arguments. Both have to run: this one supplies the tweens for the
        // flight, the next one the mediator and the sounds.
        row.DraggableItemUI::Init(Tweens());
        row.Init(Get<engine::mediator::Mediator>(), Get<GameSoundBehavior::Pool>());
        return engine::di::MadeView<PartStorageItemUI>::OwnedElsewhere(row);
    }

    void StartQueue() {
        // The pool must exist before the view's Init, which takes it by reference. Its factory
        // runs when a row is needed, so QueueRowsMade counts only rows the pool could not reuse.
        queuePool = std::make_unique<PartPickItemUI::Pool>(
            stage.Stage().Container(), [this](engine::di::Container&) { return MakeQueueRow(); });
        auto& object = Child("Queue", nullptr);
        queue = &object.AddComponent<PartPickerQueueUI>();
        queue->QueueContainer =
            Child("Container", &object.GetTransform()).GetComponent<engine::core::RectTransform>();
        queue->PartPickCounterUI = &Counter(&object.GetTransform());
        queue->Init(Get<AppData::Configs::CardsConfig>(), Shop(), *queuePool,
                    Get<PartsShop::PartPickQueue>());
    }
    // A storage view of container `id`, its list on the left of the screen and its trash can right.
    void StartStorage(int id) {
        storagePool = std::make_unique<PartStorageItemUI::Pool>(
            stage.Stage().Container(), [this](engine::di::Container&) { return MakeStorageRow(); });
        auto& object = Child("Storage", nullptr, {1080.0f, 1920.0f});
        // Real positions and sizes matter in this view, because a drop is judged by where the
        // pointer is. The list sits around x 200 and the trash around x 900, far enough apart that
        // a point can be clearly on one and off the other.
        object.GetTransform().SetPosition({540.0f, 960.0f, 0.0f});
        storageView = &object.AddComponent<PartsStorageUI>();
        storageView->StorageContainerId = id;
        storageView->ContainerTab = &Child("Tab", nullptr);
        auto& list = Child("List", &object.GetTransform(), {300.0f, 800.0f});
        list.GetTransform().SetPosition({200.0f, 960.0f, 0.0f});
        storageView->StorageContainer = list.GetComponent<engine::core::RectTransform>();
        storageView->PartInventoryCountNotifyUI = &Counter(&object.GetTransform());
        auto& trash = Child("Trash", &object.GetTransform(), {200.0f, 200.0f});
        trash.GetTransform().SetPosition({900.0f, 300.0f, 0.0f});
        storageView->TrashCan = &trash.AddComponent<DroppableTargetUI>();
        storageView->TrashCan->Init(Tweens());
        // Comes last, since the view reads its container id, its list and its trash can from the
        // fields set above.
        storageView->Init(Shop(), Get<AppData::Configs::PartsShopConfig>(), *storagePool);
    }

    // Raises by exactly one level per call. Callers that need more levels repeat it and check
    // after each one.
    void RaiseLevel(AppData::Upgrades::EntityUpgrade& upgrade) {
        upgrade.IncreaseLevel();
        upgrade.Update();
    }
    // The first call builds the department. Each further call raises it another level, which the
    // locked container test uses to climb to an unlock level.
    void OpenPartsDepartment() {
        RaiseLevel(Get<AppData::Configs::PartsShopConfig>().PartsDepartmentUpgrade);
    }
    // Raises the Octopus card until the department takes off at least `count` parts at once.
    void PickAtOnce(int count) {
        auto& queueRule = Get<PartsShop::PartPickQueue>();
        auto& octopus = Get<AppData::Configs::ICardState>().OctopusCard().Upgrade;
        // The limit of ten raises keeps the loop finite if the card stops adding parallel picks.
        // One raise may add more than one, so callers read PartsInParallel() afterwards and do not
        // assume they got exactly `count`.
        for (int i = 0; i < 10 && queueRule.PartsInParallel() < count; ++i) {
            RaiseLevel(octopus);
        }
        // A failed ASSERT returns from this helper only. The calling test carries on with its next
        // line.
        ASSERT_GE(queueRule.PartsInParallel(), count);
    }

    std::shared_ptr<JunkVehicle> Parked(std::int64_t id, int spotIndex, int parts = 3) {
        auto vehicle = stage.Yard.Vehicle(id, 1000.0f, parts);
        YardSpotComponent& spot = *stage.YardState().YardSpots[spotIndex];
        // The spot must be listed as available for the drop to be accepted, and the check avoids
        // listing it twice. Tests that park two vehicles give them different spots.
        if (!stage.YardState().YardAvailableSpots.Contains(&spot)) {
            stage.YardState().YardAvailableSpots.Add(&spot);
        }
        EXPECT_TRUE(stage.Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle)));
        return vehicle;
    }
    // Reserves every part of the vehicles for the player, in order.
    std::vector<PartPtr> ReserveAll(const std::vector<std::shared_ptr<JunkVehicle>>& vehicles) {
        std::vector<PartPtr> parts;
        for (const auto& vehicle : vehicles) {
            for (const char* name : {"Hood", "Door1", "Door2"}) {
                // Names the vehicle does not have give null and are skipped. Vehicles of two and
                // three parts therefore yield five: Hood and Door1, then Hood, Door1 and Door2.
                if (auto part = vehicle->PlayerReservePart(name)) {
                    parts.push_back(part);
                }
            }
        }
        return parts;
    }
    // Copies the parts in row order, so that one comparison checks the number of rows, their order
    // and their identity.
    std::vector<PartPtr> RowParts() const {
        std::vector<PartPtr> parts;
        for (const auto* row : queue->Rows()) {
            parts.push_back(row->Part());
        }
        return parts;
    }
    // Same copy, limited to the rows whose parts are being taken off now.
    std::vector<PartPtr> PickingParts() const {
        std::vector<PartPtr> parts;
        for (const auto* row : queue->PickingRows()) {
            parts.push_back(row->Part());
        }
        return parts;
    }
    // Text of the form "2/5": parts being taken off, then parts in the queue.
    std::string Count() const { return queue->PartPickCounterUI->CountText->GetText(); }
    PartStorageItemUI* StorageRowOf(const PartPtr& part) const {
        for (auto* row : storageView->Rows()) {
            if (row->Part() == part) {
                return row;
            }
        }
        return nullptr;
    }

    // Drags the row from where it rests to `to` and lets go there.
    void DragAndRelease(PartStorageItemUI& row, glm::vec2 to) {
        // Calls the row's handlers directly in the order of a real gesture: begin, drag, drop,
        // end. The start is reported at the row's own position and the rest at the target. On
        // return, a row released over the trash is only on its way there, so Seconds() has to run
        // before the drop takes effect.
        engine::ui::PointerEventData event;
        event.PointerDrag = &row.Object();
        event.Position = glm::vec2(row.GetTransform().Position());
        row.OnBeginDrag(event);
        event.Position = to;
        row.OnDrag(event);
        row.OnDrop(event);
        row.OnEndDrag(event);
    }
    glm::vec2 TrashCentre() const { return glm::vec2(storageView->TrashCan->GetTransform().Position()); }
    // Frames of a twentieth of a second: the frame's tweens and the fixed steps they hold.
    void Seconds(float seconds) {
        // Tweens and rules have separate clocks, so each frame moves both: half a second is about
        // ten tween updates and forty fixed steps. Advancing only one of them would let a flight
        // and the rules drift apart.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Tweens().Update(0.05f);
            stage.Steps(4);
        }
    }

    // The pools outlive the stage's scene, whose views may still give rows back as it goes.
    std::unique_ptr<PartPickItemUI::Pool> queuePool;
    std::unique_ptr<PartStorageItemUI::Pool> storagePool;
    // Members are destroyed in reverse order of declaration, so the stage goes first while both
    // pools are still alive. It has to stay declared below them.
    WorldTestStage stage{{}, {}};
    // Null until StartQueue() runs, as storageView is until StartStorage(). The scene's objects
    // hold the views and these are plain pointers to them.
    PartPickerQueueUI* queue = nullptr;
    PartsStorageUI* storageView = nullptr;
    int QueueRowsMade = 0;
};

TEST_F(PartsScreenTest, TheQueueTabCanBeUsedOnceTheDepartmentIsBuilt) {
    auto& object = Child("PartsShopPanel", nullptr);
    auto& panel = object.AddComponent<PartsShopUI>();
    panel.PartQueueTab = &Child("QueueTab", &object.GetTransform()).AddComponent<engine::ui::Toggle>();
    // The factory throws, so the test fails if Init asks the pool for an upgrade row.
    UpgradeItemDetailUI::Pool upgrades(
        stage.Stage().Container(), [](engine::di::Container&) -> engine::di::MadeView<UpgradeItemDetailUI> {
            throw std::logic_error("the panel is not spawned here");
        });
    panel.Init(Get<AppData::Configs::PartsShopConfig>(), Get<Blueprint::Stage1::IJunkyardBP>(), upgrades);
    EXPECT_FALSE(panel.PartQueueTab->Interactable());
    // The tab follows the department's level by itself, as the panel is not initialised a second
    // time.
    OpenPartsDepartment();
    EXPECT_TRUE(panel.PartQueueTab->Interactable());
}

// --- the picking queue -----------------------------------------------------------------------------

TEST_F(PartsScreenTest, TheQueueShowsOneRowPerQueuedPartInQueueOrderAndCountsThoseBeingTakenOff) {
    OpenPartsDepartment();
    PickAtOnce(2);
    // One vehicle is reserved before the view starts and one after. This covers both the rows made
    // from the existing queue and the rows added as parts arrive.
    const auto early = ReserveAll({Parked(7, 0, 2)});
    StartQueue();
    const auto late = ReserveAll({Parked(8, 1, 3)});
    std::vector<PartPtr> all = early;
    all.insert(all.end(), late.begin(), late.end());
    ASSERT_EQ(all.size(), 5u);
    const int atOnce = Get<PartsShop::PartPickQueue>().PartsInParallel();

    EXPECT_EQ(RowParts(), all);
    // The queue is worked from the front: with two at once, the first two parts are picking and
    // the counter reads "2/5".
    EXPECT_EQ(PickingParts(), std::vector<PartPtr>(all.begin(), all.begin() + atOnce));
    EXPECT_EQ(Count(), std::to_string(atOnce) + "/5");
    for (std::size_t i = 0; i < queue->Rows().size(); ++i) {
        const auto* row = queue->Rows()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->GetTransform().Parent(), &queue->QueueContainer->GetTransform());
        EXPECT_EQ(row->GetTransform().SiblingIndex(), i);
        EXPECT_EQ(row->PartName->GetText(), all[i]->DisplayName);
        EXPECT_EQ(row->Value->GetText(), "$20");
        EXPECT_EQ(row->PartIcon->Sprite(), all[i]->Icon);
        EXPECT_EQ(row->PartCondition->CurrentCondition, all[i]->Condition);
        // The first `atOnce` rows are being worked and the rest wait. With two at once, rows 0 and
        // 1 read "Removing" and rows 2 to 4 read "Waiting".
        EXPECT_EQ(row->Status->GetText(), static_cast<int>(i) < atOnce ? "Removing" : "Waiting");
        EXPECT_TRUE(row->CancelButton->Interactable());
    }
}

TEST_F(PartsScreenTest, CancellingARowLetsTheNextPartStartAndTheCounterFollows) {
    OpenPartsDepartment();
    PickAtOnce(2);
    StartQueue();
    auto parts = ReserveAll({Parked(7, 0, 3), Parked(8, 1, 2)});
    const int atOnce = Get<PartsShop::PartPickQueue>().PartsInParallel();
    // At least one part must be waiting, or there would be no part at index `atOnce` to move up
    // after the cancel.
    ASSERT_LT(atOnce, 5);
    EXPECT_EQ(Count(), std::to_string(atOnce) + "/5");
    const PartPtr next = parts[static_cast<std::size_t>(atOnce)];
    EXPECT_FLOAT_EQ(next->PickingProgress.Value(), 0.0f);

    // Fires the button as a tap would, so the cancel goes through the row's own handler and the
    // mediator.
    queue->Rows()[0]->CancelButton->OnClick.Invoke();

    EXPECT_FALSE(Shop().PickingParts.Contains(parts[0]));
    EXPECT_FALSE(parts[0]->TakenByPlayer.Value());
    EXPECT_EQ(RowParts(), std::vector<PartPtr>(parts.begin() + 1, parts.end()));
    // A waiting part fills the free place, so only the total drops: with two at once, "2/5"
    // becomes "2/4".
    EXPECT_EQ(Count(), std::to_string(atOnce) + "/4");
    EXPECT_EQ(queue->PickingRows().back()->Part(), next);
    EXPECT_EQ(queue->PickingRows().back()->Status->GetText(), "Removing");
    // The next part is marked as being removed as soon as the place is free, but its progress
    // moves only with a fixed step.
    stage.Step();
    EXPECT_GT(next->PickingProgress.Value(), 0.0f);
    EXPECT_EQ(stage.Played(GameSoundType::ButtonTap), 1);
}

TEST_F(PartsScreenTest, TheBarsFollowThePicksAndAPickedPartMovesIntoTheStorageView) {
    OpenPartsDepartment();
    StartQueue();
    StartStorage(1);
    auto parts = ReserveAll({Parked(7, 0, 3)});
    const int atOnce = Get<PartsShop::PartPickQueue>().PartsInParallel();
    // The last of the three parts has to be waiting, because its bar is expected to stay at zero.
    ASSERT_LT(atOnce, 3);
    stage.Steps(3);
    const auto* first = queue->Rows()[0];
    EXPECT_GT(parts[0]->PickingProgress.Value(), 0.0f);
    EXPECT_FLOAT_EQ(first->Progress->Size(), parts[0]->PickingProgress.Value());
    EXPECT_FLOAT_EQ(queue->Rows().back()->Progress->Size(), 0.0f);

    // Almost done: the next steps finish it, the queue gives its row back and the storage shows it.
    parts[0]->PickingProgress.Set(0.999f);
    // Bounded at 90 steps, so a pick that does not finish fails the test and does not hang it.
    const bool picked = stage.StepsUntil([&] { return !Shop().PickingParts.Contains(parts[0]); }, 90);
    ASSERT_TRUE(picked);
    EXPECT_TRUE(Shop().IsStored(parts[0]));
    EXPECT_EQ(RowParts().front(), parts[1]);
    // Two parts remain, so the number being taken off cannot exceed two: one at once gives "1/2",
    // two or more give "2/2".
    EXPECT_EQ(Count(), std::to_string(std::min(atOnce, 2)) + "/2");
    // The department chooses the container, while this view shows only container 1. A row is
    // expected exactly when the part went there.
    const bool inContainerOne = Shop().PartStorage().GetContainerById(1)->ItemInContainer(parts[0]);
    EXPECT_EQ(StorageRowOf(parts[0]) != nullptr, inContainerOne);
}

TEST_F(PartsScreenTest, ACancelledPartComesBackWithItsProgressAndAReusedRowForgetsItsOldPart) {
    OpenPartsDepartment();
    StartQueue();
    auto vehicle = Parked(7, 0, 2);
    auto hood = vehicle->PlayerReservePart("Hood");
    hood->PickingProgress.Set(0.4f);
    ASSERT_TRUE(stage.Send(PartsShop::Commands::CancelTakePartHandler::CancelTakePartCommand(hood)));
    EXPECT_TRUE(queue->Rows().empty());

    auto door = vehicle->PlayerReservePart("Door1");
    ASSERT_EQ(queue->Rows().size(), 1u);
    auto* row = queue->Rows()[0];
    // Still one row made, so the door got the row that the hood gave back.
    EXPECT_EQ(QueueRowsMade, 1);
    EXPECT_EQ(row->Part(), door);
    // The row must have stopped listening to the hood. A subscription left over from its old part
    // would push this 0.9 into the door's bar.
    hood->PickingProgress.Set(0.9f);
    EXPECT_FLOAT_EQ(row->Progress->Size(), 0.0f);

    // Restores the value the hood had when it was cancelled, so the last check shows that a new
    // row starts from the part's current progress and not from zero.
    hood->PickingProgress.Set(0.4f);
    ASSERT_EQ(vehicle->PlayerReservePart("Hood"), hood);
    ASSERT_EQ(queue->Rows().size(), 2u);
    EXPECT_FLOAT_EQ(queue->Rows()[1]->Progress->Size(), 0.4f);
}

TEST_F(PartsScreenTest, APartThatLeavesTheQueueWhileItsArrivalIsToldGetsNoRow) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 2);
    // Heard before the screen: it gives every new part up at once.
    auto giveUp =
        Shop().PickingParts.ObserveAdd().Subscribe([this](const engine::rx::CollectionAddEvent<PartPtr>& e) {
            // The cancel runs inside the delivery of the add event, so the part is out of the
            // queue again before the view hears that it came in.
            stage.Send(PartsShop::Commands::CancelTakePartHandler::CancelTakePartCommand(e.Value));
        });
    // The view has to start after the subscription above, because the test depends on the view
    // hearing each arrival second.
    StartQueue();
    vehicle->PlayerReservePart("Hood");
    EXPECT_TRUE(Shop().PickingParts.Empty());
    EXPECT_TRUE(queue->Rows().empty());
    EXPECT_EQ(Count(), "0/0");
    // Ends the cancelling, so that the door reserved next stays in the queue.
    giveUp.Dispose();

    // The screen still follows the queue afterwards.
    auto door = vehicle->PlayerReservePart("Door1");
    EXPECT_EQ(RowParts(), std::vector<PartPtr>{door});
}

TEST_F(PartsScreenTest, RaisingTheOctopusCardMakesWaitingRowsPick) {
    OpenPartsDepartment();
    StartQueue();
    auto parts = ReserveAll({Parked(7, 0, 3)});
    const int before = static_cast<int>(queue->PickingRows().size());
    // Asks for one more than are being picked now. If one was picking, the counter goes to "2/3"
    // and the row at index 1 changes to "Removing", without a new reservation.
    PickAtOnce(before + 1);
    EXPECT_EQ(static_cast<int>(queue->PickingRows().size()), before + 1);
    EXPECT_EQ(Count(), std::to_string(before + 1) + "/3");
    EXPECT_EQ(queue->Rows()[static_cast<std::size_t>(before)]->Status->GetText(), "Removing");
}

// --- the storage views -----------------------------------------------------------------------------

TEST_F(PartsScreenTest, AStorageViewShowsItsContainersPartsAndCountsThemOutOfItsCapacity) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 3);
    auto& container = *Shop().PartStorage().GetContainerById(1);
    // Puts the part straight into the container, past the picking queue. It is there before the
    // view starts, while the door below is added to a running view, so both ways of getting a row
    // are tested.
    container.Add(*vehicle->Parts.Find("Hood"));
    StartStorage(1);
    ASSERT_EQ(storageView->Rows().size(), 1u);
    EXPECT_TRUE(storageView->ContainerTab->ActiveSelf());
    auto* row = storageView->Rows()[0];
    EXPECT_EQ(row->PartName->GetText(), row->Part()->DisplayName);
    EXPECT_EQ(row->Price->GetText(), "$20");
    EXPECT_EQ(row->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(row->DropTarget(), storageView->TrashCan);
    EXPECT_EQ(row->ParentContainer, &storageView->StorageContainer->Object());
    // Reads the label afresh at each call, so later checks see the updated text.
    const auto counter = [&] { return storageView->PartInventoryCountNotifyUI->CountText->GetText(); };
    EXPECT_EQ(counter(), "1/" + std::to_string(container.Capacity.Value()));

    container.Add(*vehicle->Parts.Find("Door1"));
    ASSERT_EQ(storageView->Rows().size(), 2u);
    EXPECT_EQ(storageView->Rows()[1]->GetTransform().SiblingIndex(), 1u);
    EXPECT_EQ(counter(), "2/" + std::to_string(container.Capacity.Value()));

    // A bigger storage gives the container a bigger share.
    const int capacity = container.Capacity.Value();
    RaiseLevel(*Get<Upgrades::UpgradeState>().Find("PartsStorage"));
    EXPECT_GT(container.Capacity.Value(), capacity);
    // Only the capacity changed here, so the counter has to follow it as well as the number of
    // parts.
    EXPECT_EQ(counter(), "2/" + std::to_string(container.Capacity.Value()));

    container.Remove(storageView->Rows()[0]->Part());
    EXPECT_EQ(storageView->Rows().size(), 1u);
    EXPECT_EQ(counter(), "1/" + std::to_string(container.Capacity.Value()));
}

TEST_F(PartsScreenTest, AViewOfNoContainerHidesWithItsTabAndALockedContainersTabShowsFromItsLevel) {
    // No container has this id, so the view has no data and hides both itself and its tab.
    StartStorage(999);
    EXPECT_EQ(storageView->StorageContainerData(), nullptr);
    EXPECT_FALSE(storageView->Object().ActiveSelf());
    EXPECT_FALSE(storageView->ContainerTab->ActiveSelf());

    // The fixture's last container unlocks last.
    const auto& containers = Shop().PartStorage().Containers;
    ASSERT_GE(containers.size(), 2u);
    const auto& locked = *containers.back();
    ASSERT_GT(locked.UnlockLevel, 0);
    // Replaces storageView, so the checks below read the new view. The department has not been
    // raised yet, and the climb starts below the unlock level.
    StartStorage(locked.ContainerId);
    auto& level = Get<AppData::Configs::PartsShopConfig>().PartsDepartmentLevel;
    // The tab is checked before each raise, so it must stay hidden at every level below the unlock
    // level. The limit of 20 ends the loop if the level stops rising.
    for (int i = 0; i < 20 && level.Value() < locked.UnlockLevel; ++i) {
        EXPECT_FALSE(storageView->ContainerTab->ActiveSelf()) << "level " << level.Value();
        OpenPartsDepartment();
    }
    // Rising one level at a time lands exactly on the unlock level, which shows that the tab
    // appears at that level and not one later.
    ASSERT_EQ(level.Value(), locked.UnlockLevel);
    EXPECT_TRUE(storageView->ContainerTab->ActiveSelf());
}

TEST_F(PartsScreenTest, ARowDroppedOnTheTrashScrapsItsPartWithTheDiscardSound) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 2);
    auto& container = *Shop().PartStorage().GetContainerById(1);
    const PartPtr hood = *vehicle->Parts.Find("Hood");
    container.Add(hood);
    StartStorage(1);
    auto* row = StorageRowOf(hood);
    ASSERT_NE(row, nullptr);

    DragAndRelease(*row, TrashCentre());
    // No time has passed since the release, so the row is still flying and its part is still
    // stored.
    EXPECT_TRUE(row->IsDropping());
    EXPECT_TRUE(Shop().IsStored(hood)) << "scrapped when the row arrives";
    Seconds(0.5f);

    EXPECT_FALSE(Shop().IsStored(hood));
    EXPECT_EQ(StorageRowOf(hood), nullptr);
    // The row is switched off and back in its pool, not destroyed, so the pointer can still be
    // read.
    EXPECT_FALSE(row->Object().ActiveSelf());
    EXPECT_EQ(stage.Played(GameSoundType::Discard), 1);
}

TEST_F(PartsScreenTest, ARowDroppedElsewhereGoesBackToTheEndOfItsListAndKeepsItsPart) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 2);
    auto& container = *Shop().PartStorage().GetContainerById(1);
    const PartPtr hood = *vehicle->Parts.Find("Hood");
    const PartPtr door = *vehicle->Parts.Find("Door1");
    container.Add(hood);
    container.Add(door);
    StartStorage(1);
    auto* row = StorageRowOf(hood);
    ASSERT_NE(row, nullptr);
    // The hood starts at the front of two rows. That makes its return to the end visible, as its
    // index goes from 0 to 1.
    ASSERT_EQ(row->GetTransform().SiblingIndex(), 0u);

    // A point well away from the trash at {900, 300}, so the release counts as a miss.
    DragAndRelease(*row, {500.0f, 1500.0f});
    Seconds(0.5f);

    EXPECT_TRUE(Shop().IsStored(hood));
    EXPECT_EQ(row->GetTransform().Parent(), &storageView->StorageContainer->GetTransform());
    EXPECT_EQ(row->GetTransform().SiblingIndex(), 1u);
    EXPECT_EQ(stage.Played(GameSoundType::Discard), 0);
}

TEST_F(PartsScreenTest, ARowGivenBackOnItsWayToTheTrashScrapsNothingAndServesItsNextPart) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 2);
    auto& container = *Shop().PartStorage().GetContainerById(1);
    const PartPtr hood = *vehicle->Parts.Find("Hood");
    const PartPtr door = *vehicle->Parts.Find("Door1");
    container.Add(hood);
    StartStorage(1);
    auto* row = StorageRowOf(hood);
    ASSERT_NE(row, nullptr);

    DragAndRelease(*row, TrashCentre());
    ASSERT_TRUE(row->IsDropping());
    // A customer buys the part while the row flies: the row goes back to its pool at once.
    container.Remove(hood);
    // Giving the row back has to cancel its flight and free the trash can at once, without waiting
    // for a tween update.
    EXPECT_FALSE(row->IsDropping());
    EXPECT_FALSE(storageView->TrashCan->IsDragging());
    container.Add(door);
    // Getting the same row is what makes the test meaningful: a flight still running would now
    // land with the door in the row and scrap the wrong part.
    ASSERT_EQ(StorageRowOf(door), row) << "the pool hands the same row out again";
    // As long as the wait that completes a scrap in the trash test above, so a flight left running
    // would have landed by now.
    Seconds(0.5f);

    EXPECT_TRUE(Shop().IsStored(door));
    EXPECT_EQ(stage.Played(GameSoundType::Discard), 0);
    // The reused row must look like a fresh one, at full size and inside the list, whatever the
    // broken-off flight had changed.
    EXPECT_EQ(row->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(row->GetTransform().Parent(), &storageView->StorageContainer->GetTransform());
}

TEST_F(PartsScreenTest, AScrapTheDepartmentRefusesPlaysNothing) {
    OpenPartsDepartment();
    auto vehicle = Parked(7, 0, 2);
    auto& container = *Shop().PartStorage().GetContainerById(1);
    const PartPtr hood = *vehicle->Parts.Find("Hood");
    container.Add(hood);
    StartStorage(1);
    auto* row = StorageRowOf(hood);
    ASSERT_NE(row, nullptr);
    // Called directly, without a drag, so only the row's own scrapping is tested. True means that
    // the department took the part.
    EXPECT_TRUE(row->Scrap());
    EXPECT_FALSE(Shop().IsStored(hood));
    // Given back by the view: nothing left to scrap.
    EXPECT_FALSE(row->Scrap());
    // Two calls but one sound: it is tied to a scrap that succeeds, not to the attempt.
    EXPECT_EQ(stage.Played(GameSoundType::Discard), 1);
}

} // namespace
} // namespace App::Tests
