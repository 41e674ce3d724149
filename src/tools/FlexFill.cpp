/*
 * Plans, checks and adds one flex piece between the two selected pieces. Planning compares the
 * free connector pairs, and preparing turns the best one into a command without touching the
 * document. Applying then takes one undo snapshot, adds the piece and writes the joints of both
 * neighbours. The command refers to the neighbours by id and connector number, so they must still
 * be in the document when it is applied.
 */
#include "tools/FlexFill.h"

#include <cmath>

#include "catalog/TrackCatalog.h"
#include "model/Snapping.h"
#include "tools/FlexFit.h"
#include "tools/TwoPieceSelection.h"

namespace {

bool IsFreeConnector(const Piece& piece, int n) { return piece.JointAt(n).target == -1; }

// Whether a newly evaluated pair replaces the kept one.
bool Replaces(bool ok, double length, double distance, const FlexPlan& kept) {
    // Fitting runs compete on length alone, so a fitting 400 mm run replaces a fitting 500 mm one
    // and also a refused 300 mm one.
    if (ok) return !kept.ok || length < kept.runLength;
    if (kept.ok) return false;
    // A refused pair with a length has a run that is only too long, which ranks above a pair with
    // no run at all. Pairs without a run compete on distance, so the message kept for the user
    // belongs to the nearest ends.
    if (length > 0.0) return kept.runLength == 0.0 || length < kept.runLength;
    return kept.runLength == 0.0 && distance < kept.distance;
}

}  // namespace

bool PlanFlexFill(const LayoutDocument& doc, FlexPlan& plan) {
    SelectedPiecePair pair;
    if (!FindSelectedPiecePair(doc, pair)) return false;
    const Piece* a = pair.a;
    const Piece* b = pair.b;
    const CatalogEntry* entryA = pair.entryA;
    const CatalogEntry* entryB = pair.entryB;
    const TrackCatalog& catalog = GetTrackCatalog();

    // Until one pair has been evaluated the plan holds nothing to compare with, so the first pair
    // is taken without asking Replaces.
    bool evaluated = false;
    std::vector<FlexSection> sections;
    std::string message;
    for (int i = 0; i < entryA->ConnectorCount(); ++i) {
        if (!IsFreeConnector(*a, i)) continue;
        const int32_t system = entryA->ConnectorSystem(i);
        const FlexTrackKind* kind = FindFlexTrack(system);
        if (!kind) continue;
        const CatalogEntry* flex = catalog.Find(kind->article);
        if (!flex || flex->ConnectorCount() < 2) continue;
        const ConnectorPose poseA = a->ConnectorWorldPose(*entryA, i);

        for (int j = 0; j < entryB->ConnectorCount(); ++j) {
            if (!IsFreeConnector(*b, j) || entryB->ConnectorSystem(j) != system) continue;
            const ConnectorPose poseB = b->ConnectorWorldPose(*entryB, j);
            const double distance = std::hypot(poseB.x - poseA.x, poseB.y - poseA.y);
            // Ends less than 1 mm apart leave no gap to fill. If no other pair remains, the
            // function returns false and the command stays at kNothing.
            if (distance < 1.0) continue;

            double length = 0.0;
            // ComputeFlexRun writes the message only when it fails, so the text of an earlier pair
            // would otherwise stay with a fitting one.
            message.clear();
            const bool ok =
                ComputeFlexRun(poseA, poseB, kind->smallestRadius, flex->length, sections, length, message);
            if (evaluated && !Replaces(ok, length, distance, plan)) continue;
            evaluated = true;
            plan.poseA = poseA;
            plan.poseB = poseB;
            plan.connectorA = i;
            plan.connectorB = j;
            plan.distance = distance;
            plan.flexArticle = kind->article;
            plan.smallestRadius = kind->smallestRadius;
            plan.ok = ok;
            plan.message = message;
            plan.sections = sections;
            plan.runLength = length;
        }
    }
    return evaluated;
}

FlexFillCommand PrepareFlexFill(const LayoutDocument& doc) {
    FlexFillCommand command;
    SelectedPiecePair pair;
    if (!FindSelectedPiecePair(doc, pair)) return command;
    const Piece* a = pair.a;
    const Piece* b = pair.b;
    FlexPlan plan;
    if (!PlanFlexFill(doc, plan)) return command;
    const CatalogEntry* flex = GetTrackCatalog().Find(plan.flexArticle);
    if (!flex) return command;

    // From here a plan exists, so each early return below is a refusal with a message; the returns
    // above leave kNothing.
    command.outcome = FlexFillCommand::kRefused;
    // The pieces' own heights are compared, not the heights at the chosen ends.
    if (a->level != b->level || !(std::fabs(a->z - b->z) <= 1.0)) {
        command.message =
            "These two ends are at different heights. Flex track fill only joins track at the same height for now.";
        return command;
    }
    if (!plan.ok) {
        command.message = plan.message;
        return command;
    }

    // The piece starts at A's connector and takes its outward heading, which points into the gap,
    // so the sections run from A to B.
    Piece piece;
    piece.article = plan.flexArticle;
    piece.x = plan.poseA.x;
    piece.y = plan.poseA.y;
    piece.heading = plan.poseA.heading;
    piece.level = a->level;
    piece.z = a->z;
    piece.grade = 0.0;
    piece.flex = plan.sections;
    piece.joints.assign(static_cast<size_t>(flex->ConnectorCount()), Joint{});
    piece.joints[0] = Joint{a->id, plan.connectorA};
    piece.joints[1] = Joint{b->id, plan.connectorB};

    // The bent piece is measured at its far end before it is accepted. Two joined connectors face
    // opposite ways, so with B's heading at 180 the flex must end at heading 0, within 0.5 degrees
    // and 0.5 mm. The negated comparisons also refuse a result that is not a number.
    const ConnectorPose end = piece.ConnectorWorldPose(*flex, 1);
    const double turn = FoldedHeadingDifference(end.heading, plan.poseB.heading + 180.0);
    if (!(std::hypot(end.x - plan.poseB.x, end.y - plan.poseB.y) <= 0.5) || !(turn <= 0.5)) {
        command.message = "Could not fit a flex run between these two ends.";
        return command;
    }

    command.outcome = FlexFillCommand::kReady;
    command.piece = std::move(piece);
    command.pieceA = a->id;
    command.pieceB = b->id;
    return command;
}

int32_t ApplyFlexFill(LayoutDocument& doc, const FlexFillCommand& command) {
    if (command.outcome != FlexFillCommand::kReady) return -1;
    const TrackCatalog& catalog = GetTrackCatalog();
    doc.PushUndo();
    Piece piece = command.piece;
    // The id is drawn only now, so preparing a command that is not carried out uses up no id.
    piece.id = doc.nextId++;
    const int32_t id = piece.id;
    doc.pieces.push_back(std::move(piece));

    auto join = [&](int32_t pieceId, int32_t connector, int32_t flexConnector) {
        Piece* p = doc.FindPiece(pieceId);
        if (!p || connector < 0) return;
        const CatalogEntry* entry = catalog.Find(p->article);
        p->EnsureJointCount(entry ? entry->ConnectorCount() : connector + 1);
        // Covers a connector number beyond the catalog's count, so the write below stays inside
        // the joint list.
        p->EnsureJointCount(connector + 1);
        p->joints[static_cast<size_t>(connector)] = Joint{id, flexConnector};
    };
    join(command.pieceA, command.piece.joints[0].tconn, 0);
    join(command.pieceB, command.piece.joints[1].tconn, 1);

    doc.ClearSelection();
    if (Piece* added = doc.FindPiece(id)) added->selected = true;
    return id;
}
