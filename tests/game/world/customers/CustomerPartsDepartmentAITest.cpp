/*
 * Tests the errand that buys a stored part at a parts shop desk. A desk is hired through the real
 * command, parts are put into storage from their blueprints, and a customer with the errand is
 * sent on a visit; TakeItem then runs a timed service whose end removes a part, adds its value to
 * the money, and shows and sounds the payment. The outcome is decided when the service ends, so
 * the tests change the stock or end the visit while it is still running. Stage, shop state and
 * money are shared within one test, and for that reason the checks compare against values read
 * beforehand.
 */
#include "game/world/customers/CustomerPartsDepartmentAI.h"

#include "game/composition/GameConfigInstaller.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/StageState.h"
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/Consts.h"
#include "game/world/EntityNotification.h"
#include "game/frame/GameSoundType.h"
#include "tests/game/world/customers/CustomerActivityTestStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace App::Tests {
namespace {

using engine::io::LogChannel;
using PartsShop::Commands::AddPartsShopCashierHandler;

// The fixture's one parts desk, in service.
CustomerLineSet::Line HireDesk(CustomerActivityTestStage& stage) {
    // The command goes through the same handler the game uses, so the desk is set up as in play.
    // The new desk is read back as the last entry of Cashiers, which relies on additions going to
    // the end.
    auto* upgrade = stage.Get<Upgrades::UpgradeState>().Find("PartsCashier1");
    stage.Send(AddPartsShopCashierHandler::AddPartsShopCashierCommand(upgrade));
    auto& desks = stage.Get<PartsShop::PartsShopState>().Cashiers;
    return desks.At(desks.Count() - 1);
}

// A stored part made as the storage loader makes one.
std::shared_ptr<AppData::Entities::VehiclePart> Store(CustomerActivityTestStage& stage,
                                                      const std::string& name, float value, std::int64_t id) {
    // The name must be a key of AllParts(), because the found entry is used directly. Callers pass
    // a different id for each part they store on the same stage.
    Save::VehiclePartSD record;
    record.Id = id;
    record.Name = name;
    record.Value = value;
    record.VehicleName = "Pickup";
    const auto& blueprints = stage.Get<Blueprint::Stage1::IStageBP>().AllParts();
    auto part = stage.Get<AppData::Entities::VehiclePart::Factory>().CreateStoredPart(
        blueprints.find(name)->second, stage.Get<GameConfigInstaller>().Marketplace, record);
    // A refused part would leave the stock smaller than the test believes, so the result of adding
    // is checked here and not in each test.
    EXPECT_TRUE(stage.Get<PartsShop::PartsShopState>().PartStorage().AddItem(part));
    return part;
}

class CustomerPartsDepartmentAITest : public ::testing::Test {
protected:
    PartsShop::PartsShopState& Shop() { return stage.Get<PartsShop::PartsShopState>(); }
    float Money() { return stage.Get<StageState>().Money.Value(); }
    // The Tests:: prefix is needed because this member hides the free function of the same name
    // inside the class. The same holds for Store below.
    CustomerLineSet::Line HireDesk() { return Tests::HireDesk(stage); }
    std::shared_ptr<AppData::Entities::VehiclePart> Store(const std::string& name, float value,
                                                          std::int64_t id) {
        return Tests::Store(stage, name, value, id);
    }
    // The errand is added before the visit begins, so that the visit finds it on the customer. The
    // returned reference points into the customer, which the test must keep alive.
    CustomerPartsDepartmentAI& Shopper(CustomerObject& customer, bool partsShop = true) {
        auto& errand = stage.Add<CustomerPartsDepartmentAI>(customer);
        stage.Visit(customer, partsShop, partsShop);
        return errand;
    }
    EntityNotification* NotificationAbove(CustomerObject& customer) {
        // Looks at direct children of the figure and returns the first notification found, or null
        // if there is none.
        for (auto* child : customer.Figure->GetTransform().Children()) {
            if (auto* note = child->Object().GetComponent<EntityNotification>()) {
                return note;
            }
        }
        return nullptr;
    }

    CustomerActivityTestStage stage;
};

TEST(CustomerPartsDepartmentAdmissionTest, AdmitsAPartsShopCustomerWhileTheLineIsShorterThanTheStock) {
    struct Case {
        const char* Name;
        bool PartsShop;
        int Stored;
        int Waiting;
        bool Admitted;
    };
    // The line must be strictly shorter than the stock: 2 waiting for 3 parts is admitted, 3 for 3
    // is not, and an empty line with no stock (0 for 0) is not either. The last row has stock and
    // a free line, so the kind of customer alone decides it.
    const Case cases[] = {
        {"three parts, three waiting", true, 3, 3, false},
        {"three parts, two waiting", true, 3, 2, true},
        {"one part, nobody waiting", true, 1, 0, true},
        {"no stock", true, 0, 0, false},
        {"a yard customer, whatever the stock", false, 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets its own stage, so parts and waiting customers from one row cannot change
        // the next.
        CustomerActivityTestStage stage;
        CustomerLineSet::Line line = HireDesk(stage);
        for (int i = 0; i < c.Stored; ++i) {
            Store(stage, "Hood", 10.0f, 700 + i);
        }
        for (int i = 0; i < c.Waiting; ++i) {
            // The waiting customers are bare ids, kept far from the part ids; admission needs just
            // the length of the line.
            line->EnterCustomerLine(9000 + i);
        }
        auto customer = stage.MakeCustomer();
        auto& errand = stage.Add<CustomerPartsDepartmentAI>(customer);
        stage.Visit(customer, c.PartsShop, c.PartsShop);
        EXPECT_EQ(errand.CanGetInLine(line), c.Admitted);
        EXPECT_FALSE(errand.CanGetInLine(nullptr));
    }
}

TEST_F(CustomerPartsDepartmentAITest, NoDeskInServiceAdmitsNobody) {
    // With a part in stock, the refusal can be put down to the missing desk and not to an empty
    // storage.
    Store("Hood", 10.0f, 700);
    auto customer = stage.MakeCustomer();
    auto& errand = Shopper(customer);
    // A desk's line that is not among the desks in service.
    auto line = HireDesk();
    Shop().Cashiers.Clear();
    EXPECT_FALSE(errand.CanGetInLine(line));
    EXPECT_EQ(errand.GetLine(), nullptr);
}

TEST_F(CustomerPartsDepartmentAITest, APurchaseSellsAStoredPartPaysAndShowsTheMoney) {
    auto line = HireDesk();
    auto part = Store("Hood", 120.0f, 701);
    auto customer = stage.MakeCustomer();
    auto& errand = Shopper(customer);
    // Read after the desk is hired and the part stored, so whatever the setup did to the money
    // does not enter the comparison.
    const float money = Money();
    const int sold = Shop().PartsShopPartsSold.Value();
    ASSERT_TRUE(errand.CanGetInLine(line));
    errand.EnterLine(line);

    errand.TakeItem(line->SpeedSeconds());
    EXPECT_TRUE(customer.Figure->GetBool("use"));
    const int steps = static_cast<int>(std::lround(line->SpeedSeconds() * 90.0f));
    // Stopping one step short and then taking the last one pins the exact step at which the sale
    // happens: before it neither the money nor the completed flag may change.
    stage.World.Steps(steps - 1);
    EXPECT_FALSE(errand.TakeItemCompleted());
    EXPECT_EQ(Money(), money);
    stage.World.Step();
    EXPECT_TRUE(errand.TakeItemCompleted());
    EXPECT_FALSE(customer.Figure->GetBool("use"));

    EXPECT_EQ(errand.Part(), part);
    EXPECT_FLOAT_EQ(Money(), money + 120.0f);
    EXPECT_EQ(Shop().PartsShopPartsSold.Value(), sold + 1);
    // The one stored part was sold, so the storage must be empty; a sale that paid without
    // removing the part would fail here.
    EXPECT_EQ(Shop().PartStorage().TotalItems.Value(), 0);
    EntityNotification* note = NotificationAbove(customer);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Text(), "<sprite index=44> +120");
    EXPECT_EQ(note->Color(), Consts::Colors::LightGreen);
    EXPECT_EQ(note->DisplaySeconds(), 4.0f);
    EXPECT_EQ(note->GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));

    // The played sounds are counted after one further step, not in the step that made the sale.
    stage.World.Step();
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 1);

    errand.ExitLine(line);
    EXPECT_EQ(line->CustomerLineLength(), 0);
    // This errand buys and gives nothing back, so asking it to return something is a programming
    // error and not a silent no-op.
    EXPECT_THROW(errand.ReturnItem(1.0f), std::logic_error);
}

TEST_F(CustomerPartsDepartmentAITest, AStockSoldOutDuringTheServiceSellsNothingAndTheCustomerGoesOn) {
    auto line = HireDesk();
    auto only = Store("Hood", 120.0f, 702);
    auto customer = stage.MakeCustomer();
    auto& errand = Shopper(customer);
    // The service is started without entering the line, so no place in a line takes part in this
    // case.
    errand.TakeItem(1.0f);
    // Another desk's customer bought the last part meanwhile.
    Shop().PartStorage().RemoveItem(only);
    const float money = Money();
    const int sold = Shop().PartsShopPartsSold.Value();

    // One second is 90 steps; the extra one gives a wrongly played sound the time to be counted.
    stage.World.Steps(91);
    EXPECT_TRUE(errand.TakeItemCompleted()) << "the customer must not wait forever";
    EXPECT_EQ(errand.Part(), nullptr);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Shop().PartsShopPartsSold.Value(), sold);
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 0);
    EXPECT_EQ(NotificationAbove(customer), nullptr);
    // Exactly one warning: the failed sale is reported, but not again on each later step.
    EXPECT_EQ(stage.Logged(LogChannel::Warning, "CustomerPartsDepartmentAI: no stored part left to sell"), 1);
}

TEST_F(CustomerPartsDepartmentAITest, EndVisitGivesUpTheServiceAndTheLinePlace) {
    auto line = HireDesk();
    Store("Hood", 50.0f, 703);
    auto customer = stage.MakeCustomer();
    auto& errand = Shopper(customer);
    errand.EnterLine(line);
    errand.TakeItem(1.0f);
    // A third of the one-second service has passed, so the customer is still being served when the
    // visit ends.
    stage.World.Steps(30);
    const float money = Money();

    errand.EndVisit();
    EXPECT_FALSE(line->IsCustomerWaitingInLineById(customer.Customer->Id));
    EXPECT_FALSE(customer.Figure->GetBool("use"));
    // Together with the earlier 30 this makes 150 steps, well past the 90 at which the sale would
    // have happened.
    stage.World.Steps(120);
    EXPECT_EQ(Money(), money) << "a visit that ended buys nothing";
    EXPECT_EQ(Shop().PartStorage().TotalItems.Value(), 1);
    EXPECT_FALSE(errand.TakeItemCompleted());
}

} // namespace
} // namespace App::Tests
