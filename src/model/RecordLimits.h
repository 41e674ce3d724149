#pragma once

#include <cstddef>
#include <cstdint>

// Bounds every layout the program holds keeps, so that what it saves always reads
// back: the file reader refuses anything beyond them and the writers refuse to
// save it.

// Largest record id. Ids come one by one from the document's counter, so a layout
// only gets near this after a billion new records; files that claim more are not
// layouts the program made, and the headroom keeps the counter from overflowing.
inline constexpr int32_t kMaxRecordId = 999'999'999;

// Largest id a read keeps as it stands. A file with a larger id has its records
// numbered afresh from 1, so the counter that goes on from the largest id read
// never hands out one above kMaxRecordId, which the reader would refuse.
inline constexpr int32_t kLargestKeptId = kMaxRecordId / 2;

// Highest connector index a joint may name: the catalog's largest piece has 48
// connectors. A larger index would only lengthen the joint list with open joints.
inline constexpr int32_t kMaxJointConnector = 47;

// Most flex sections one piece may hold: the flex tools bend a run as one
// straight or two arcs.
inline constexpr int kMaxFlexSections = 2;

// Longest flex section, in mm. The flex tools refuse a run longer than one length
// of flex track (at most 900 mm in the catalog) and a section is part of a run;
// beyond this a file could make one piece reach across kilometres and cost its
// whole length to draw.
inline constexpr double kMaxFlexSectionLength = 1'000.0;

// Most vertices of one outline: a shape, a level's deck or the baseboard. Far more
// than anyone clicks or types; beyond it one self-crossing outline would take
// seconds to fill on every paint.
inline constexpr size_t kMaxOutlineVertices = 4096;
