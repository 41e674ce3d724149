/*
 * Filters the scenery catalog by category and Z scale and turns the matches into list rows, in one
 * pass that keeps catalog order. The scenery list adds a header row where the category changes;
 * the signal list first asks whether the choice has scenery.
 */
#include "panels/SceneryPageRows.h"

#include "catalog/SceneryCatalog.h"
#include "panels/TrackSystemChoices.h"

namespace {

bool PassesScaleRule(const SceneryCatalogEntry& entry, int choiceIndex) {
    return entry.zScale == (choiceIndex == kZTrackChoice);
}

bool ListedOnSceneryPage(int32_t category) {
    return category == kSceneryPlatforms || category == kSceneryStations || category == kSceneryBridges ||
           category == kSceneryNature || category == kSceneryOther;
}

}  // namespace

std::vector<SceneryPageRow> SceneryPageRows(int choiceIndex) {
    std::vector<SceneryPageRow> rows;
    bool first = true;
    std::string previousCategory;
    for (const SceneryCatalogEntry& entry : GetSceneryCatalog()) {
        if (!ListedOnSceneryPage(entry.category) || !PassesScaleRule(entry, choiceIndex))
            continue;
        const std::string category = entry.CategoryName();
        // Compares with the last listed item, so a category that comes back after another gets a
        // second header.
        if (first || category != previousCategory)
            rows.push_back({"--- " + category, std::string()});
        first = false;
        previousCategory = category;
        rows.push_back({entry.name, entry.id});
    }
    return rows;
}

std::vector<SceneryPageRow> SignalPageRows(int choiceIndex) {
    std::vector<SceneryPageRow> rows;
    // Without this check a choice without scenery would still collect the signals that pass the
    // scale rule.
    if (!ChoiceHasScenery(choiceIndex))
        return rows;
    for (const SceneryCatalogEntry& entry : GetSceneryCatalog())
        if (entry.category == kScenerySignals && PassesScaleRule(entry, choiceIndex))
            rows.push_back({entry.name, entry.id});
    return rows;
}
