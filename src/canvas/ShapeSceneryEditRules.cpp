/*
 * Applies the results of the scenery and shape dialogs to the document and supplies the presets
 * and conversions those dialogs show. The two Apply functions follow one order: find the target,
 * take an undo step, then write, returning true only when they wrote. The preset tables are shared
 * by the list builders and MatchingPresetEntry, so their order fixes the entry numbers.
 */
#include "canvas/ShapeSceneryEditRules.h"

#include <algorithm>
#include <cmath>

#include "canvas/ShapeDialogRules.h"
#include "model/EnteredText.h"
#include "model/LayoutDocument.h"

// Width scale per unit of depth scale: 3 and 1.5 give 2. A zero, negative or NaN depth scale gives
// 1, which keeps the caller's later division usable.
double AspectLockRatio(double scalex, double scaley) { return scaley > 0.0 ? scalex / scaley : 1.0; }

bool ApplyResizeResult(LayoutDocument& document, int32_t itemId, int result, double widthScale, double depthScale) {
    // Checking first means a cancelled or failed call leaves no empty undo step. Apart from
    // kResizeReset, any other result stores the scales, including the toolkit's own cancel code.
    if (result == kResizeCancel || !document.FindSceneryItem(itemId)) return false;
    document.PushUndo();
    SceneryItem& item = *document.FindSceneryItem(itemId);
    if (result == kResizeReset) {
        item.scalex = item.scaley = 1.0;
    } else {
        // A spin value that is not a number would not be a scale; it takes the least.
        item.scalex = std::isfinite(widthScale) ? std::max(widthScale, kMinSceneryScale) : kMinSceneryScale;
        item.scaley = std::isfinite(depthScale) ? std::max(depthScale, kMinSceneryScale) : kMinSceneryScale;
    }
    return true;
}

// The array is static, so the span stays valid after the return.
std::span<const ColourPreset> TexturePresets() {
    static constexpr ColourPreset kTextures[] = {
        {"Grass", 120, 170, 110},     {"Meadow", 150, 190, 110},   {"Forest", 62, 110, 64},
        {"Scrub", 140, 160, 95},      {"Farmland", 186, 170, 110}, {"Ploughed Earth", 124, 94, 66},
        {"Water", 86, 140, 180},      {"Deep Water", 48, 92, 132}, {"Marsh", 96, 130, 104},
        {"Ballast", 150, 146, 140},   {"Gravel", 176, 170, 158},   {"Sand", 214, 196, 150},
        {"Rock", 132, 128, 124},      {"Concrete", 178, 176, 172}, {"Asphalt", 92, 92, 96},
        {"Paving", 166, 160, 152},    {"Snow", 236, 238, 242},     {"Urban", 188, 150, 130},
        {"Industrial", 146, 132, 124},
    };
    return kTextures;
}

std::span<const ColourPreset> NamedColours() {
    static constexpr ColourPreset kColours[] = {
        {"Black", 0, 0, 0},          {"Dark Grey", 105, 105, 105}, {"Grey", 128, 128, 128},
        {"Light Grey", 192, 192, 192}, {"White", 255, 255, 255},   {"Red", 255, 0, 0},
        {"Crimson", 220, 20, 60},    {"Brown", 139, 69, 19},       {"Orange", 255, 165, 0},
        {"Gold", 255, 215, 0},       {"Yellow", 255, 255, 0},      {"Olive", 128, 128, 0},
        {"Tan", 210, 180, 140},      {"Beige", 245, 245, 220},     {"Lime", 0, 255, 0},
        {"Green", 0, 128, 0},        {"Dark Green", 0, 100, 0},    {"Sea Green", 46, 139, 87},
        {"Teal", 0, 128, 128},       {"Cyan", 0, 255, 255},        {"Sky Blue", 135, 206, 235},
        {"Blue", 0, 0, 255},         {"Navy", 0, 0, 128},          {"Indigo", 75, 0, 130},
        {"Purple", 128, 0, 128},     {"Violet", 238, 130, 238},    {"Magenta", 255, 0, 255},
        {"Pink", 255, 192, 203},
    };
    return kColours;
}

// Returns the index plus one, because entry 0 of the lists is "Custom...", which is also the
// answer when no preset has exactly this colour.
int MatchingPresetEntry(std::span<const ColourPreset> presets, uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].r == r && presets[i].g == g && presets[i].b == b) return static_cast<int>(i) + 1;
    return 0;
}

int OpacityPercent(uint8_t alpha) { return static_cast<int>(std::lround(alpha * 100.0 / 255.0)); }

// The percentage is clamped first so the cast cannot wrap. There are fewer percentages than alpha
// values, so a round trip can shift one: 129 shows as 51, which is stored as 130.
uint8_t AlphaFromPercent(int percent) {
    return static_cast<uint8_t>(std::lround(std::clamp(percent, 0, 100) * 255.0 / 100.0));
}

// A name made only of white space counts as blank and is replaced; "Yard" is returned unchanged.
std::string NameAfterTexture(const std::string& current, const ColourPreset& texture) {
    const bool blank = current.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
    return blank ? std::string(texture.name) : current;
}

bool ApplyShapeEdit(LayoutDocument& document, int32_t shapeId, const ShapeEdit& edit, int32_t unit) {
    auto found = std::find_if(document.shapes.begin(), document.shapes.end(),
                              [shapeId](const Shape& shape) { return shape.id == shapeId; });
    if (found == document.shapes.end()) return false;
    // The height arrives in the display unit and is stored in mm: 2 inches become 50.8.
    const double height = DisplayUnitToMm(edit.height, unit);
    document.PushUndo();
    Shape& shape = document.shapes[static_cast<size_t>(found - document.shapes.begin())];
    shape.label = BlankControlCharacters(edit.name);
    shape.r = edit.r;
    shape.g = edit.g;
    shape.b = edit.b;
    shape.a = AlphaFromPercent(edit.opacityPercent);
    // The spin holds the height within its range; a value that is not a number keeps the old height.
    if (std::isfinite(height)) shape.height = height;
    shape.outline = edit.outline;
    shape.dims = edit.dims;
    return true;
}
