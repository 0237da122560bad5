/*
 * Connects the statistics screen's components to the content data, by a type name and a function
 * that binds named fields to public pointers. The screen node refers to its rows, and the rows
 * refer to their charts, bars, texts and buttons. Types that declare InitInject are registered
 * through the injectors; StatisticItemUI takes no injected services and goes straight to the
 * registry.
 */
#include "game/screens/statistics/StatisticsContent.h"

#include "game/screens/ScreenContent.h"
#include "game/screens/statistics/DepartmentItemUI.h"
#include "game/screens/statistics/StatisticGraphUI.h"
#include "game/screens/statistics/StatisticItemUI.h"
#include "game/screens/statistics/StatisticProgressBarUI.h"
#include "game/screens/statistics/StatisticsUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

namespace {

// Binds a field that the content may leave out. Without it the slot keeps its null default, so
// code using the pointer has to test it first.
template <class T>
void OptionalRef(const ContentNode& fields, const char* name, T*& slot, const char* type,
                 ComponentBuildContext& context) {
    if (const auto field = fields.Find(name)) {
        context.ComponentRef(*field, slot, type);
    }
}

} // namespace

void RegisterStatisticsContent(engine::content::ComponentRegistry& components,
                               engine::compose::ComponentInjectors& injectors) {
    // Four plain statistic rows and three department rows; StatisticsUI decides in its Init which
    // statistic each one shows.
    injectors.Register<StatisticsUI>(
        components, "StatisticsUI", [](StatisticsUI& screen, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Customers"), screen.Customers, "StatisticItemUI");
            context.ComponentRef(fields.Get("Income"), screen.Income, "StatisticItemUI");
            context.ComponentRef(fields.Get("Yard"), screen.Yard, "StatisticItemUI");
            context.ComponentRef(fields.Get("Parking"), screen.Parking, "StatisticItemUI");
            context.ComponentRef(fields.Get("PartsDepartmentItem"), screen.PartsDepartmentItem, "DepartmentItemUI");
            context.ComponentRef(fields.Get("ToolRentalDepartmentItem"), screen.ToolRentalDepartmentItem,
                                 "DepartmentItemUI");
            context.ComponentRef(fields.Get("ServiceAreaDepartmentItem"), screen.ServiceAreaDepartmentItem,
                                 "DepartmentItemUI");
        });
    // This row's Init takes a statistic, not a service, so it is called by StatisticsUI once the
    // row is known, and not by injection.
    components.Register<StatisticItemUI>(
        "StatisticItemUI", [](StatisticItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            OptionalRef(fields, "ProgressBar", row.ProgressBar, "StatisticProgressBarUI", context);
            context.ComponentRef(fields.Get("StatText"), row.StatText, "Text");
            OptionalRef(fields, "Graph", row.Graph, "StatisticGraphUI", context);
        });
    injectors.Register<DepartmentItemUI>(
        components, "DepartmentItemUI",
        [](DepartmentItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            // The area read here is what the row's button later sends in its SelectAreaCommand, so
            // it has to match the department the row stands for.
            row.Type = ReadInterfaceType(fields);
            OptionalRef(fields, "Icon", row.Icon, "Image", context);
            OptionalRef(fields, "Name", row.Name, "Text", context);
            context.ComponentRef(fields.Get("Income"), row.Income, "Text");
            context.ComponentRef(fields.Get("Speed"), row.Speed, "Text");
            context.ComponentRef(fields.Get("GoButton"), row.GoButton, "Button");
            context.ComponentRef(fields.Get("UpgradeProgress"), row.UpgradeProgress, "Slider");
            // The chart is bound here but stays without data until StatisticsUI calls its Init
            // with the department's statistic.
            context.ComponentRef(fields.Get("IncomeGraph"), row.IncomeGraph, "StatisticGraphUI");
        });
    injectors.Register<StatisticProgressBarUI>(
        components, "StatisticProgressBarUI",
        [](StatisticProgressBarUI& bar, const ContentNode& fields, ComponentBuildContext& context) {
            // Two images with separate roles: Progress has its fill amount animated, Fill only
            // takes the colour.
            context.ComponentRef(fields.Get("Progress"), bar.Progress, "Image");
            context.ComponentRef(fields.Get("Fill"), bar.Fill, "Image");
        });
}

} // namespace App
