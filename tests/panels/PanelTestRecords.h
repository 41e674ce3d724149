#pragma once

#include <string>
#include <vector>

#include "model/LayoutDocument.h"

// Joins connector ca of piece a and connector cb of piece b both ways.
inline void JoinPieces(LayoutDocument& document, int32_t a, int ca, int32_t b, int cb) {
    Piece* pa = document.FindPiece(a);
    Piece* pb = document.FindPiece(b);
    pa->EnsureJointCount(ca + 1);
    pb->EnsureJointCount(cb + 1);
    pa->joints[static_cast<size_t>(ca)] = {b, cb};
    pb->joints[static_cast<size_t>(cb)] = {a, ca};
}

inline Helix MakeHelix(int32_t id, int32_t bottomR1, int32_t bottomR2, int32_t topR1, int32_t topR2) {
    Helix helix;
    helix.id = id;
    helix.bottomR1 = bottomR1;
    helix.bottomR2 = bottomR2;
    helix.topR1 = topR1;
    helix.topR2 = topR2;
    return helix;
}

// A document of pieces of these articles, ids from 1, all at the origin.
inline LayoutDocument PiecesOf(const std::vector<std::string>& articles) {
    LayoutDocument document;
    int32_t id = 1;
    for (const std::string& article : articles) {
        Piece piece;
        piece.id = id++;
        piece.article = article;
        document.pieces.push_back(piece);
    }
    return document;
}
