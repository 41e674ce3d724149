/*
 * Turns a fill, which is a list of catalog articles with a total, into a line of text and into
 * laid track. Laying walks the articles in order and carries a pose, a height and the open joint
 * from each piece to the next, so every piece depends on those before it. The usability test
 * belongs before laying, because the chain enters and leaves each piece by connectors 0 and 1.
 */
#include "tools/FillPlacing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/GradeRules.h"
#include "tools/ToolText.h"

std::string FillLineText(const FillOption& fill, bool arcOfCurves) {
    // An empty list satisfies all_of, so the emptiness test is what keeps front() from being read
    // below when there is no article.
    const bool oneArticle =
        !fill.articles.empty() && std::all_of(fill.articles.begin(), fill.articles.end(),
                                              [&](const std::string& a) { return a == fill.articles.front(); });
    if (arcOfCurves && oneArticle)
        return FormatToolText("%d x %s  (%.1f deg)", static_cast<int>(fill.articles.size()),
                              fill.articles.front().c_str(), fill.total);
    std::string line;
    for (const std::string& article : fill.articles) {
        if (!line.empty()) line += " + ";
        line += article;
    }
    return line + FormatToolText("  (%.1f mm)", fill.total);
}

bool FillArticlesUsable(const FillOption& fill) {
    const TrackCatalog& catalog = GetTrackCatalog();
    return std::all_of(fill.articles.begin(), fill.articles.end(), [&](const std::string& a) {
        const CatalogEntry* e = catalog.Find(a);
        return e && e->ConnectorCount() >= 2;
    });
}

int32_t LayFillChain(LayoutDocument& doc, const FillOption& fill, const ConnectorPose& start, int32_t previousId,
                     int previousConnector, int attach, int32_t level, double startHeight, double grade) {
    const TrackCatalog& catalog = GetTrackCatalog();
    const int exit = attach == 1 ? 0 : 1;
    // The sine, not the tangent, because SlopeLength is measured along the slope: 2 degrees over
    // 180 mm climbs 6.28 mm.
    const double rise = std::sin(grade * std::numbers::pi / 180.0);
    ConnectorPose current = start;
    double height = startHeight;
    int32_t lastId = -1;
    for (const std::string& article : fill.articles) {
        const CatalogEntry* entry = catalog.Find(article);
        // An article the catalog does not hold leaves no gap: the next piece joins the last one
        // laid.
        if (!entry) continue;
        const Pose at = PoseForConnector(*entry, attach, current);
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = article;
        piece.x = at.x;
        piece.y = at.y;
        piece.heading = at.heading;
        piece.level = level;
        piece.z = height;
        piece.grade = grade;
        piece.joints.assign(static_cast<size_t>(entry->ConnectorCount()), Joint{});
        piece.EnsureJointCount(attach + 1);
        piece.joints[static_cast<size_t>(attach)] = Joint{previousId, previousConnector};
        const int32_t id = piece.id;
        doc.pieces.push_back(std::move(piece));

        // Both pieces are looked up by id after the insertion, since growing the list may move the
        // stored pieces.
        Piece* previous = doc.FindPiece(previousId);
        if (previous && previousConnector >= 0) {
            previous->EnsureJointCount(previousConnector + 1);  // a list read from a file may be short
            previous->joints[static_cast<size_t>(previousConnector)] = Joint{id, attach};
        }
        const Piece* added = doc.FindPiece(id);
        if (!previous || !added) break;
        current = added->ConnectorWorldPose(*entry, exit);
        height += SlopeLength(*entry) * rise;
        previousId = id;
        previousConnector = exit;
        lastId = id;
    }
    return lastId;
}
