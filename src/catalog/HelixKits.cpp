/*
 * Holds the helix kit table and looks kits up by id. GetHelixKits builds the table on its first
 * call and FindHelixKit searches that same table.
 */
#include "catalog/HelixKit.h"

// The rows fill HelixKit by position, so their order must follow the struct. An article goes with
// its radius: 24230 belongs to 437.5 both as an outer and as an inner curve.
std::vector<HelixKit> BuildHelixKits() {
    // id, name, turns, rise, r1, r2, end, inner, outer
    return {
        {"proses_2_5_r1r2", "Proses 2.5 R1&R2 26cm/10.2\"", 2.5, 260, 360, 437.5, "24188", "24130", "24230"},
        {"proses_3_5_r1r2", "Proses 3.5 R1&R2 34cm/13.4\"", 3.5, 340, 360, 437.5, "24188", "24130", "24230"},
        {"proses_4_5_r1r2", "Proses 4.5 R1&R2 42cm/16.5\"", 4.5, 420, 360, 437.5, "24188", "24130", "24230"},
        {"proses_2_5_r2r3", "Proses 2.5 R2&R3 26cm/10.2\"", 2.5, 260, 437.5, 515, "24188", "24230", "24330"},
        {"proses_3_5_r2r3", "Proses 3.5 R2&R3 34cm/13.4\"", 3.5, 340, 437.5, 515, "24188", "24230", "24330"},
        {"proses_2_5_r3r4", "Proses 2.5 R3&R4 26cm/10.2\"", 2.5, 260, 515, 579.3, "24188", "24330", "24430"},
        {"proses_4_5_r3r4", "Proses 4.5 R3&R4 42cm/16.5\"", 4.5, 420, 515, 579.3, "24188", "24330", "24430"},
        {"proses_2_5_r4r5", "Proses 2.5 R4&R5 26cm/10.2\"", 2.5, 260, 579.3, 643.6, "24188", "24430", "24530"},
        {"proses_3_5_r4r5", "Proses 3.5 R4&R5 34cm/13.4\"", 3.5, 340, 579.3, 643.6, "24188", "24430", "24530"},
        {"proses_4_5_r4r5", "Proses 4.5 R4&R5 42cm/16.5\"", 4.5, 420, 579.3, 643.6, "24188", "24430", "24530"},
    };
}

// Must match an id in the table; it is that of the first row.
std::string InitDefaultHelixKitId() { return "proses_2_5_r1r2"; }

// Function-local tables: safe to ask for from any other start-up initialiser.
const std::vector<HelixKit>& GetHelixKits() {
    // Constant once built, so pointers from FindHelixKit stay valid until the program's statics
    // are destroyed.
    static const std::vector<HelixKit> kits = BuildHelixKits();
    return kits;
}

const std::string& GetDefaultHelixKitId() {
    static const std::string id = InitDefaultHelixKitId();
    return id;
}

namespace {
// Both tables exist before the application starts.
[[maybe_unused]] const bool gHelixKitsBuilt = (GetHelixKits(), GetDefaultHelixKitId(), true);
}  // namespace

const HelixKit* FindHelixKit(std::string_view id) {
    for (const HelixKit& kit : GetHelixKits()) {
        if (kit.id == id) return &kit;
    }
    // There is no fallback to the default kit, so callers have to handle null.
    return nullptr;
}
