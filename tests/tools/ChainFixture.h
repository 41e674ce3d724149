#pragma once

#include <string>
#include <vector>

#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"
#include "model/Snapping.h"

// Lays pieces joined end to end into a document: each piece's connector `on`
// meets the open end, and the chain continues from its connector `next`.
class ChainLayer {
public:
    ChainLayer(LayoutDocument& doc, double x, double y, double heading) : doc_(doc), end_(x, y, heading, -1) {}

    int32_t Add(const std::string& article, int on = 0, int next = 1) {
        const CatalogEntry& entry = *GetTrackCatalog().Find(article);
        const Pose pose = PoseForConnector(entry, on, end_);
        Piece piece;
        piece.id = doc_.nextId++;
        piece.article = article;
        piece.x = pose.x;
        piece.y = pose.y;
        piece.heading = pose.heading;
        piece.joints.assign(entry.connectors.size(), Joint{});
        if (last_ >= 0) {
            Piece& prev = *doc_.FindPiece(last_);
            prev.joints[static_cast<size_t>(end_.index)] = Joint{piece.id, on};
            piece.joints[static_cast<size_t>(on)] = Joint{prev.id, end_.index};
        }
        end_ = piece.ConnectorWorldPose(entry, next);
        last_ = piece.id;
        doc_.pieces.push_back(std::move(piece));
        return last_;
    }
    void AddMany(const std::string& article, int count) {
        for (int i = 0; i < count; ++i) Add(article);
    }
    // Joins the last piece's open end to connector `conn` of piece `id`.
    void CloseOnto(int32_t id, int conn) {
        doc_.FindPiece(last_)->joints[static_cast<size_t>(end_.index)] = Joint{id, conn};
        doc_.FindPiece(id)->joints[static_cast<size_t>(conn)] = Joint{last_, end_.index};
    }

private:
    LayoutDocument& doc_;
    ConnectorPose end_;
    int32_t last_ = -1;
};

inline Shape RectangleShape(int32_t id, double x0, double y0, double x1, double y1, double height, int32_t level = 1) {
    Shape shape;
    shape.id = id;
    shape.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    shape.height = height;
    shape.level = level;
    return shape;
}
