// A record list's edit log against the chunks of the last undo step: the step
// built from the log holds exactly the list's records and keeps every chunk
// the edits did not reach.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "model/LayoutDocument.h"
#include "model/LevelEdits.h"
#include "model/RecordList.h"

namespace {

Label MakeLabel(int32_t id) { return Label{id, "label " + std::to_string(id), 1.0 * id, 2.0, false}; }

// A list of count labels and the step taken from it.
struct Stepped {
    RecordList<Label> list;
    SharedRecords<Label> base;
    int32_t nextId = 1;

    explicit Stepped(int count) {
        for (int i = 0; i < count; ++i) list.push_back(MakeLabel(nextId++));
        Step();
    }
    void Step() {
        base = list.Share(base, "labels");
        list.StepTaken();
    }
    // Base chunks the next step no longer shares.
    size_t Lost() const {
        const SharedRecords<Label> next = list.Share(base, "labels");
        EXPECT_EQ(next.FirstDifference(list.Records()), SharedRecords<Label>::npos);
        std::unordered_set<const void*> kept;
        for (const auto& chunk : next.Chunks()) kept.insert(chunk.get());
        const auto chunks = base.Chunks();
        return static_cast<size_t>(std::count_if(chunks.begin(), chunks.end(),
                                                 [&](const auto& chunk) { return !kept.contains(chunk.get()); }));
    }
    // Base chunks holding any of the positions [begin, end] of the base.
    size_t ChunksOver(size_t begin, size_t end) const {
        const std::vector<size_t> ends = base.ChunkEnds();
        size_t count = 0;
        for (size_t k = 0; k < ends.size(); ++k) {
            const size_t first = k == 0 ? 0 : ends[k - 1];
            if (first <= end && ends[k] > begin) ++count;
        }
        return count;
    }
};

TEST(RecordList, AStepKeepsEveryChunkTheEditsDidNotReach) {
    using Reach = std::vector<std::pair<size_t, size_t>>;  // base positions [first, last] an edit reached
    struct Case {
        const char* name;
        std::function<void(Stepped&)> edit;
        Reach reached;
        bool changes;  // the records there really change
    };
    const Case cases[] = {
        {"a write", [](Stepped& s) { s.list[1000].x += 1; }, {{1000, 1000}}, true},
        {"a mutable access that only reads", [](Stepped& s) { (void)s.list[700].x; }, {{700, 700}}, false},
        {"writes through Edit of records met in a read-only loop",
         [](Stepped& s) {
             for (const Label& label : s.list)
                 if (label.id == 42 || label.id == 43) s.list.Edit(label).text = "changed";
         },
         {{41, 42}}, true},
        {"an insert mid-list", [](Stepped& s) { s.list.insert(s.list.begin() + 500, MakeLabel(s.nextId++)); },
         {{500, 500}}, true},
        {"an erase of a run across chunks",
         [](Stepped& s) { s.list.erase(s.list.begin() + 100, s.list.begin() + 180); }, {{100, 179}}, true},
        {"appends",
         [](Stepped& s) {
             for (int i = 0; i < 100; ++i) s.list.push_back(MakeLabel(s.nextId++));
         },
         {}, false},
        {"EraseIf of scattered records",
         [](Stepped& s) { s.list.EraseIf([](const Label& l) { return l.id == 11 || l.id == 1501; }); },
         {{10, 10}, {1500, 1500}}, true},
        {"pop_back and emplace_back",
         [](Stepped& s) {
             s.list.pop_back();
             s.list.emplace_back(MakeLabel(s.nextId++)).text = "new";
         },
         {{1999, 1999}}, true},
        {"a touch, then an insert before it",
         [](Stepped& s) {
             s.list[1200].text = "moved along";
             s.list.insert(s.list.begin() + 3, MakeLabel(s.nextId++));
         },
         {{3, 3}, {1200, 1200}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stepped s(2000);
        c.edit(s);
        EXPECT_FALSE(s.list.Edits().Full());
        size_t reachable = 0;
        for (const auto& [first, last] : c.reached) reachable += s.ChunksOver(first, last);
        const size_t lost = s.Lost();
        EXPECT_LE(lost, reachable);
        if (c.changes)
            EXPECT_GE(lost, 1u);
        else
            EXPECT_EQ(lost, 0u);
    }
}

TEST(RecordList, WhatTheLogCannotNameIsComparedWhole) {
    // Handing out the vector: this step and the next compare the whole list,
    // since a reference into it may be written after the step.
    Stepped s(300);
    std::vector<Label>& all = s.list.EditAll();
    all[7].text = "through the vector";
    EXPECT_TRUE(s.list.Edits().Full());
    EXPECT_EQ(s.Lost(), 1u);
    s.Step();
    all[8].text = "after the step";
    EXPECT_TRUE(s.list.Edits().Full());
    EXPECT_EQ(s.Lost(), 1u);
    s.Step();
    EXPECT_FALSE(s.list.Edits().Full());

    // A whole new vector is compared once.
    std::vector<Label> replaced = s.list.Records();
    replaced[9].x = -1;
    s.list = replaced;
    EXPECT_TRUE(s.list.Edits().Full());
    EXPECT_EQ(s.Lost(), 1u);
    s.Step();
    EXPECT_FALSE(s.list.Edits().Full());

    // Too many scattered touches for the log.
    Stepped many(3000);
    for (size_t i = 0; i < many.list.size(); i += 2) (void)many.list[i];
    EXPECT_TRUE(many.list.Edits().Full());
    EXPECT_EQ(many.Lost(), 0u);
}

TEST(RecordList, AReferenceTakenBeforeAStepIsSeenWhenWrittenAfterIt) {
    Stepped s(500);
    Label& held = s.list[250];
    Label* last = &s.list.back();
    s.Step();
    held.text = "written after the step";
    last->x = 99;
    EXPECT_EQ(s.Lost(), s.ChunksOver(250, 250) + s.ChunksOver(499, 499));
    s.Step();
    EXPECT_EQ(s.Lost(), 0u);  // carried for one step only
}

// Random edits, references held across steps and Undo-like resets of the
// base: every step must hold exactly the list's records (the check that the
// test binaries switch on stops the test where one differs).
TEST(RecordList, RandomEditsAlwaysGiveTheListsRecords) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(random); };
        Stepped s(static_cast<int>(pick(0, 400)));
        size_t tracked = 0;
        for (int round = 0; round < 300; ++round) {
            Label* held = s.list.empty() ? nullptr : &s.list[pick(0, s.list.size() - 1)];
            const size_t edits = pick(0, 12);
            for (size_t e = 0; e < edits; ++e) {
                const size_t n = s.list.size();
                switch (pick(0, 11)) {
                    case 0: case 1: if (n) s.list[pick(0, n - 1)].x += 1; break;
                    case 2: if (n) (void)s.list.at(pick(0, n - 1)); break;
                    case 3: s.list.insert(s.list.begin() + static_cast<std::ptrdiff_t>(pick(0, n)), MakeLabel(s.nextId++)); break;
                    case 4: if (n) {
                        const size_t a = pick(0, n - 1), b = pick(a, std::min(n, a + 70));
                        s.list.erase(s.list.begin() + static_cast<std::ptrdiff_t>(a), s.list.begin() + static_cast<std::ptrdiff_t>(b));
                    } break;
                    case 5: s.list.push_back(MakeLabel(s.nextId++)); break;
                    case 6: if (n) s.list.back().text += "!"; break;
                    case 7: { const int32_t mod = static_cast<int32_t>(pick(3, 40));
                        s.list.EraseIf([&](const Label& l) { return l.id % mod == 0; }); } break;
                    case 8: s.list.resize(pick(0, n + 5)); break;
                    case 9: if (pick(0, 20) == 0) s.list.clear(); break;
                    case 10: if (pick(0, 10) == 0) for (Label& l : s.list.EditAll()) l.y += 1; break;
                    case 11: if (n) s.list.EditIf([&](const Label& l) { return l.id % 17 == 0; },
                                                  [](Label& l) { l.selected = !l.selected; }); break;
                }
            }
            if (!s.list.Edits().Full()) ++tracked;
            const SharedRecords<Label> next = s.list.Share(s.base, "labels");
            ASSERT_EQ(next.FirstDifference(s.list.Records()), SharedRecords<Label>::npos) << "round " << round;
            s.base = next;
            s.list.StepTaken();
            // A reference taken before the step, written after it, when no
            // structural edit could have moved it.
            if (held && edits == 0) held->text += "?";
        }
        EXPECT_GT(tracked, 200u);  // most steps came from the log
    }
}

// Each of the document's own edits marks only the records it changes.
TEST(RecordList, DocumentEditsMarkOnlyWhatTheyChange) {
    struct Case {
        const char* name;
        std::function<void(LayoutDocument&)> edit;
        size_t touched;
    };
    const Case cases[] = {
        {"ClearSelection", [](LayoutDocument& d) { d.ClearSelection(); }, 3},
        {"SelectHelixGroup", [](LayoutDocument& d) { d.SelectHelixGroup(d.pieces.Records()[100].id); }, 4},
        {"DeleteSelection (the neighbours' joints open)", [](LayoutDocument& d) { d.DeleteSelection(); }, 6},
        {"a level's height", [](LayoutDocument& d) {
             LevelProperties properties;
             properties.height = 50;  // the two flat pieces on it rise; the rest stay
             ApplyLevelProperties(d, 1, properties);
         }, 2},
        {"the const lookups", [](LayoutDocument& d) {
             const LayoutDocument& reading = d;
             (void)reading.FindPiece(5);
             (void)reading.SelectedPieces();
             (void)reading.HasSelection();
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument doc;
        doc.levels = {Level{}, Level{}};
        doc.levels[1].id = 2;
        for (int i = 0; i < 2000; ++i) {
            Piece piece;
            piece.id = doc.nextId++;
            piece.joints = {Joint{piece.id - 1, 1}, Joint{piece.id + 1, 0}};
            piece.helix = i >= 100 && i < 104 ? 7 : -1;
            piece.level = i == 1500 || i == 1501 ? 2 : 1;
            doc.pieces.push_back(piece);
        }
        for (const size_t i : {10, 900, 1800}) doc.pieces[i].selected = true;
        doc.PushUndo();
        doc.PushUndo();  // nothing carried from the setup
        c.edit(doc);
        EXPECT_FALSE(doc.pieces.Edits().Full());
        EXPECT_EQ(doc.pieces.Edits().TouchedCount(), c.touched);
    }
}

TEST(RecordListDeathTest, AnEditTheLogMissedStopsTheCheckedProgram) {
    ASSERT_TRUE(LayoutDocument::CheckTrackedEdits());
    EXPECT_DEATH(
        {
            LayoutDocument doc;
            for (int i = 0; i < 100; ++i) doc.labels.push_back(MakeLabel(doc.nextId++));
            doc.PushUndo();
            Label& held = doc.labels[5];
            doc.PushUndo();
            doc.PushUndo();  // a touch is carried over one step, not two
            held.text = "written two steps later";
            doc.PushUndo();
        },
        "Undo missed an edit: labels\\[5\\] \\(id 6\\)");
}

}  // namespace
