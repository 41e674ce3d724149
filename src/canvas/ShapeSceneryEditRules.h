#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

class LayoutDocument;

// The plain rules behind the Resize Scenery and Shape Properties dialogs: the
// aspect lock, the colour presets and their matching, the opacity and height
// conversions, and how each dialog's result enters the document.

// Results of the Resize Scenery dialog's buttons.
inline constexpr int kResizeOk = 200;
inline constexpr int kResizeReset = 201;
inline constexpr int kResizeCancel = 202;
// Smallest scale a scenery item keeps.
inline constexpr double kMinSceneryScale = 0.1;

// The width-to-depth ratio the aspect lock keeps: scalex / scaley, or 1 when
// scaley is 0 or less.
double AspectLockRatio(double scalex, double scaley);

// Applies a closed Resize Scenery dialog to the item, one undo step: nothing
// for kResizeCancel, both scales 1 for kResizeReset, otherwise (OK, or the close
// box) the two spin values, each at least kMinSceneryScale. False when nothing
// changed (cancelled, or no such item).
bool ApplyResizeResult(LayoutDocument& document, int32_t itemId, int result, double widthScale, double depthScale);

// One named colour of the Shape Properties lists.
struct ColourPreset {
    const char* name;
    uint8_t r, g, b;
};
// The texture list (19 rows; "Grass" is a new shape's colour) and the colour list (28 rows).
std::span<const ColourPreset> TexturePresets();
std::span<const ColourPreset> NamedColours();
// The list entry showing the first preset of exactly that colour; entry 0 is
// "Custom..." and row i is entry i + 1.
int MatchingPresetEntry(std::span<const ColourPreset> presets, uint8_t r, uint8_t g, uint8_t b);

// Opacity in percent shown for an alpha byte, and the byte stored for a percent,
// each rounded to the nearest whole (halves away from zero).
int OpacityPercent(uint8_t alpha);
uint8_t AlphaFromPercent(int percent);

// The name after a texture is chosen: the texture's name when the current name is
// empty or only white space, else the current name.
std::string NameAfterTexture(const std::string& current, const ColourPreset& texture);

// What the Shape Properties dialog hands back on OK; the height in the display unit.
struct ShapeEdit {
    std::string name;
    uint8_t r = 0, g = 0, b = 0;
    int opacityPercent = 100;
    double height = 0.0;
    bool outline = true;
    bool dims = true;
};
// Puts the edit into the shape, one undo step; false when no shape has the id.
bool ApplyShapeEdit(LayoutDocument& document, int32_t shapeId, const ShapeEdit& edit, int32_t unit);
