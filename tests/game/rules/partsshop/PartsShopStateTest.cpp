/*
 * Checks the figures the department derives from its stock, queue and upgrades, without sending a
 * command. Tests change storage, queue or levels directly and then read the counters, which have
 * to follow at once. Free space is capacity less stored and queued parts, and progress is the
 * share of the department's levels that were bought.
 */
#include "game/model/progress/StatisticDataField.h"
#include "tests/game/rules/partsshop/PartsShopTestStage.h"

#include <gtest/gtest.h>

namespace App::Tests {
namespace {

TEST(PartsShopStateTest, AFreshDepartmentIsEmptyWithItsDesksFree) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();

    EXPECT_TRUE(shop.Cashiers.Empty());
    // The fixture's scene has one desk, and it waits in this list until somebody is hired for it.
    ASSERT_EQ(shop.AvailableCashiers.size(), 1u);
    EXPECT_EQ(shop.AvailableCashiers.front()->Name, "PartsCashier1");
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 0);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 0);
    // The storage upgrade's first level holds 16 parts.
    EXPECT_EQ(shop.StorageRemaining.Value(), 16);
    EXPECT_TRUE(shop.CanAddStorageItem.Value());
    EXPECT_FLOAT_EQ(shop.UpgradeProgress.Value(), 0.0f);
    EXPECT_FLOAT_EQ(shop.PartsDepartmentIncome(), 0.0f);
    // The customers' visit test reads the storage through the model's seam.
    EXPECT_EQ(&stage.Get<AppData::Entities::IPartsShopStorage>().PartStorage(), &shop.PartStorage());
}

TEST(PartsShopStateTest, StorageFiguresCountStoredAndQueuedParts) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();
    for (int i = 0; i < 10; ++i) {
        stage.StoredPart("Hood", 10.0f, 500 + i);
    }
    // Ten stored and three queued parts make 13 owned, and 16 - 13 leaves 3 places.
    for (int i = 0; i < 3; ++i) {
        shop.PickingParts.Add(stage.LoosePart("Door1", 10.0f, 600 + i));
    }

    EXPECT_EQ(shop.NumberPartsInPickingQueue.Value(), 3);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 13);
    EXPECT_EQ(shop.StorageRemaining.Value(), 3);
    EXPECT_TRUE(shop.CanAddStorageItem.Value());

    // Three more in the queue fill the storage exactly, 10 + 6 = 16. Queued parts alone can thus
    // close it, even though only ten are really stored.
    for (int i = 0; i < 3; ++i) {
        shop.PickingParts.Add(stage.LoosePart("Door2", 10.0f, 700 + i));
    }
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 16);
    EXPECT_EQ(shop.StorageRemaining.Value(), 0);
    EXPECT_FALSE(shop.CanAddStorageItem.Value());

    // A bigger storage makes room at once.
    auto& storage = stage.Upgrade("PartsStorage");
    // Raises the level directly, without a purchase, and updates the upgrade before the new
    // capacity is read.
    storage.IncreaseLevel();
    storage.Update();
    // The exact gain is left open, so the test does not depend on the configured size of the
    // second level.
    EXPECT_GT(shop.StorageRemaining.Value(), 0);
    EXPECT_TRUE(shop.CanAddStorageItem.Value());

    // Leaving the queue lowers both figures by one: 6 to 5 queued, 16 to 15 owned.
    shop.PickingParts.RemoveAt(0);
    EXPECT_EQ(shop.NumberPartsInPickingQueue.Value(), 5);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 15);
}

TEST(PartsShopStateTest, UpgradeProgressIsTheShareOfTheDepartmentsLevelsBought) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();
    // Four upgrades of three levels each.
    stage.Upgrade("PartsDepartment").RestoreLevel(2);
    stage.Upgrade("PartsCashier1").RestoreLevel(1);
    // Levels 2 + 1 out of 4 * 3 = 12 give 0.25.
    EXPECT_FLOAT_EQ(shop.UpgradeProgress.Value(), 0.25f);
    // All four at level 3 give 12 of 12, the upper end of the range.
    for (const char* name : {"PartsDepartment", "PartsCashier1", "PartsStorage", "PartsParking"}) {
        stage.Upgrade(name).RestoreLevel(3);
    }
    EXPECT_FLOAT_EQ(shop.UpgradeProgress.Value(), 1.0f);
}

TEST(PartsShopStateTest, IncomeIsTheStatisticsValue) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();
    // Setter and getter must go through the statistics field, so the income written here has to
    // show up in both readings below.
    shop.SetPartsDepartmentIncome(42.5f);
    EXPECT_FLOAT_EQ(shop.PartsShopIncomeDataField().Value.Value(), 42.5f);
    EXPECT_FLOAT_EQ(shop.PartsDepartmentIncome(), 42.5f);
}

} // namespace
} // namespace App::Tests
