#include "render2d/HelixGroups.h"

#include <unordered_map>

std::unordered_set<int32_t> CollectJoinedPieces(const std::vector<Piece>& pieces,
                                                const std::vector<int32_t>& startIds) {
    std::unordered_set<int32_t> joined;
    if (startIds.empty()) return joined;
    // One index instead of a search through the list per step: a helix joined
    // to a long run of track would otherwise cost the square of its length.
    std::unordered_map<int32_t, const Piece*> first;
    first.reserve(pieces.size());
    for (const Piece& p : pieces) first.emplace(p.id, &p);
    auto find = [&first](int32_t id) -> const Piece* {
        const auto it = first.find(id);
        return it == first.end() ? nullptr : it->second;
    };

    std::vector<int32_t> stack = startIds;
    while (!stack.empty()) {
        const int32_t id = stack.back();
        stack.pop_back();
        const Piece* piece = find(id);
        if (piece == nullptr) continue;
        for (const Joint& joint : piece->joints) {
            if (joint.target < 0) continue;
            const Piece* next = find(joint.target);
            if (next != nullptr && next->helix == -1 && joined.insert(next->id).second) stack.push_back(next->id);
        }
    }
    return joined;
}
