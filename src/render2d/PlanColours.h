#pragma once

#include <cstdint>

#include <wx/colour.h>

// An opaque drawing colour. Kept apart from wxColour so that the colour rules
// are plain values, computed and compared without the toolkit.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    wxColour ToWx(uint8_t alpha = 255) const { return wxColour(r, g, b, alpha); }
};

constexpr bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The plan's fixed drawing colours.
inline constexpr Rgb PlanBackground{255, 255, 255};
inline constexpr Rgb TrackFillDefault{210, 210, 205};
inline constexpr Rgb TrackFillK{215, 200, 175};
inline constexpr Rgb TrackFillM{160, 155, 145};
inline constexpr Rgb TrackFillSelected{180, 200, 230};
inline constexpr Rgb TrackOutline{120, 120, 115};
inline constexpr Rgb SelectionBlue{40, 100, 200};
inline constexpr Rgb GhostFill{200, 225, 200};
inline constexpr Rgb FreeConnectorDot{255, 140, 0};
inline constexpr Rgb JoinedConnectorDot{60, 180, 60};
inline constexpr Rgb GridLine{220, 220, 215};
inline constexpr Rgb RailLine{55, 55, 58};

// Each channel moved the fraction t of the way toward (r, g, b), truncated.
Rgb BlendColour(const Rgb& colour, uint8_t r, uint8_t g, uint8_t b, double t);

// Each channel plus its delta (negative darkens), kept within 0..255.
Rgb ShiftColour(const Rgb& colour, int dr, int dg, int db);
