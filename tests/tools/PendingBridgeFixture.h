#pragma once

#include <string>

#include <gtest/gtest.h>

#include "catalog/CatalogEntry.h"
#include "tools/BridgeProfiles.h"

// A one-span C-Track bridge of the low clearance, accepted in the Bridge Wizard
// and waiting for the next empty canvas click.
inline void ComposePendingBridge() {
    BridgeKit kit;
    std::string error;
    ASSERT_TRUE(SetUpBridgeKit(kMarklinC, kit, error)) << error;
    BridgePlan& plan = GetPendingBridge().plan;
    plan = BridgePlan{};
    plan.heights = ProfileHeights(*kit.low);
    plan.rampStructures = kit.low->rampStructures;
    plan.deckHeight = kit.low->clearance;
    plan.spans = {"74620"};
    GetPendingBridge().pending = true;
}
