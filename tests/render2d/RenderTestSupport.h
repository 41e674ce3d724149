#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/TrackCatalog.h"
#include "render2d/PlanColours.h"
#include "support/RecordingDC.h"

// The catalog entry of an article; fails the test when the catalog lacks it.
inline const CatalogEntry& CatalogArticle(const std::string& article) {
    const CatalogEntry* e = GetTrackCatalog().Find(article);
    EXPECT_NE(e, nullptr) << article;
    static const CatalogEntry none;
    return e != nullptr ? *e : none;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
}

inline wxColour Wx(const Rgb& c) { return c.ToWx(); }

// Calls of one operation whose pen has that colour.
inline std::vector<RecordedCall> WithPen(const std::vector<RecordedCall>& calls, const wxColour& colour) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls) {
        if (c.penOk && c.penColour == colour) out.push_back(c);
    }
    return out;
}

inline size_t Count(const RecordingDC& dc, const std::string& op) { return dc.CallsOf(op).size(); }
