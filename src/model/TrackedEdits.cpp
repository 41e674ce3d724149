#include "model/TrackedEdits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool checking = false;

// Where position p of the list lands when [at, at + count) is erased; the
// positions inside the erased run collapse onto at.
size_t AfterErase(size_t p, size_t at, size_t count) {
    if (p <= at) return p;
    if (p <= at + count) return at;
    return p - count;
}

}  // namespace

void TrackedEdits::SetChecking(bool on) { checking = on; }

bool TrackedEdits::Checking() { return checking; }

void TrackedEdits::ReportMissedEdit(const char* listName, size_t index, int32_t id) {
    std::fprintf(stderr,
                 "Undo missed an edit: %s[%zu] (id %d) changed without being marked as edited since the last step\n",
                 listName, index, static_cast<int>(id));
    std::fflush(stderr);
    std::abort();
}

void TrackedEdits::ReportWrongSize(const char* listName, size_t size) {
    std::fprintf(stderr, "Undo missed an edit: the edit log of %s does not come to its %zu records\n", listName, size);
    std::fflush(stderr);
    std::abort();
}

void TrackedEdits::Touch(size_t begin, size_t end) {
    if (everything_ || begin >= end) return;
    dirty_.push_back({begin, end});
    if (dirty_.size() > kMaxRanges) Compact();
}

void TrackedEdits::Insert(size_t at, size_t count) {
    if (everything_ || count == 0) return;
    // Touched ranges that straddle the insert grow over it: the new records
    // are copied anyway, so marking them too costs nothing.
    for (std::vector<Range>* ranges : {&dirty_, &carried_}) {
        for (Range& r : *ranges) {
            if (r.begin >= at)
                r.begin += count, r.end += count;
            else if (r.end > at)
                r.end += count;
        }
    }
    AddOp({at, count, true});
}

void TrackedEdits::Erase(size_t at, size_t count) {
    if (everything_ || count == 0) return;
    for (std::vector<Range>* ranges : {&dirty_, &carried_}) {
        for (Range& r : *ranges) {
            r.begin = AfterErase(r.begin, at, count);
            r.end = AfterErase(r.end, at, count);
        }
        std::erase_if(*ranges, [](const Range& r) { return r.begin >= r.end; });
    }
    AddOp({at, count, false});
}

void TrackedEdits::EraseRanges(const std::vector<Range>& erased) {
    if (everything_ || erased.empty()) return;
    // One pass over the touched ranges: each position drops by the erased
    // positions before it (or collapses onto the start of the run it was in).
    std::vector<size_t> before(erased.size());  // erased positions before each run
    size_t total = 0;
    for (size_t k = 0; k < erased.size(); ++k) {
        before[k] = total;
        total += erased[k].end - erased[k].begin;
    }
    const auto map = [&](size_t p) {
        const auto run = std::lower_bound(erased.begin(), erased.end(), p,
                                          [](const Range& r, size_t q) { return r.end < q; });
        if (run == erased.end()) return p - total;
        const size_t k = static_cast<size_t>(run - erased.begin());
        return (p > run->begin ? run->begin : p) - before[k];
    };
    for (std::vector<Range>* ranges : {&dirty_, &carried_}) {
        for (Range& r : *ranges) {
            r.begin = map(r.begin);
            r.end = map(r.end);
        }
        std::erase_if(*ranges, [](const Range& r) { return r.begin >= r.end; });
    }
    // The last run first, so each erase is told in the positions of its time.
    for (auto run = erased.rbegin(); run != erased.rend() && !fullCompare_; ++run)
        AddOp({run->begin, run->end - run->begin, false});
}

void TrackedEdits::TouchAll() {
    Reset();
    everything_ = true;
}

void TrackedEdits::Replaced() {
    // References into the old records mean nothing now; ones handed out after
    // this are logged as usual, for the next interval.
    Reset();
    fullCompare_ = true;
}

void TrackedEdits::Reset() {
    everything_ = false;
    fullCompare_ = false;
    ops_.clear();
    dirty_.clear();
    carried_.clear();
}

void TrackedEdits::BaseDropped() {
    fullCompare_ = true;
    ops_.clear();
}

size_t TrackedEdits::TouchedCount() const {
    std::vector<Range> all = dirty_;
    all.insert(all.end(), carried_.begin(), carried_.end());
    Normalise(all);
    size_t count = 0;
    for (const Range& r : all) count += r.end - r.begin;
    return count;
}

void TrackedEdits::NextInterval() {
    Normalise(dirty_);
    carried_ = std::move(dirty_);
    dirty_.clear();
    ops_.clear();
    fullCompare_ = everything_;
    everything_ = false;
}

void TrackedEdits::Compact() {
    Normalise(dirty_);
    if (dirty_.size() > kMaxRanges * 3 / 4) TouchAll();
}

void TrackedEdits::AddOp(const Op& op) {
    if (fullCompare_) return;
    if (!ops_.empty()) {
        Op& last = ops_.back();
        // Appends one after another (a paste), erases one after another.
        if (last.insert && op.insert && op.at >= last.at && op.at <= last.at + last.count) {
            last.count += op.count;
            return;
        }
        if (!last.insert && !op.insert && op.at == last.at) {
            last.count += op.count;
            return;
        }
        if (!last.insert && !op.insert && op.at + op.count == last.at) {
            last.at = op.at;
            last.count += op.count;
            return;
        }
    }
    ops_.push_back(op);
    if (ops_.size() > kMaxOps) {
        fullCompare_ = true;
        ops_.clear();
    }
}

void TrackedEdits::Normalise(std::vector<Range>& ranges) {
    if (ranges.size() < 2) return;
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    size_t out = 0;
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].begin <= ranges[out].end)
            ranges[out].end = std::max(ranges[out].end, ranges[i].end);
        else
            ranges[++out] = ranges[i];
    }
    ranges.resize(out + 1);
}

TrackedEdits::Plan TrackedEdits::MakePlan(const ChunkEnds& chunkEnds, size_t listSize) const {
    Plan plan;
    if (Full()) {
        plan.full = true;
        return plan;
    }
    // The log does not fit the base and the list: never expected, but the
    // whole comparison stays right (the check reports it).
    const auto giveUp = [&plan]() -> Plan& {
        plan.full = true;
        plan.wrongSize = true;
        plan.steps.clear();
        plan.dirty.clear();
        return plan;
    };

    // The list as runs of base records (kept in order, though some may have
    // been touched) and of new records, replayed from the inserts and erases.
    struct Segment {
        bool fresh;
        size_t base;  // first base position (not fresh)
        size_t count;
    };
    std::vector<Segment> segments;
    const size_t m = chunkEnds.Count();
    const size_t baseSize = m == 0 ? 0 : chunkEnds.End(m - 1);
    if (baseSize > 0) segments.push_back({false, 0, baseSize});
    size_t total = baseSize;
    // Index of the segment that starts at position at, splitting one if needed.
    const auto splitAt = [&segments](size_t at) {
        size_t pos = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            if (pos == at) return i;
            Segment& s = segments[i];
            if (at < pos + s.count) {
                const size_t head = at - pos;
                Segment tail{s.fresh, s.fresh ? 0 : s.base + head, s.count - head};
                s.count = head;
                segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
                return i + 1;
            }
            pos += s.count;
        }
        return segments.size();
    };
    for (const Op& op : ops_) {
        if (op.at > total || (!op.insert && op.at + op.count > total)) return giveUp();
        const size_t i = splitAt(op.at);
        const auto place = [&segments](size_t k) { return segments.begin() + static_cast<std::ptrdiff_t>(k); };
        if (op.insert) {
            segments.insert(place(i), Segment{true, 0, op.count});
            total += op.count;
        } else {
            const size_t j = splitAt(op.at + op.count);
            segments.erase(place(i), place(j));
            total -= op.count;
        }
    }
    if (total != listSize) return giveUp();
    // Rejoin what the splits left side by side.
    size_t kept = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        if (s.count == 0) continue;
        if (kept > 0) {
            Segment& last = segments[kept - 1];
            if (last.fresh && s.fresh) {
                last.count += s.count;
                continue;
            }
            if (!last.fresh && !s.fresh && last.base + last.count == s.base) {
                last.count += s.count;
                continue;
            }
        }
        segments[kept++] = s;
    }
    segments.resize(kept);

    std::vector<Range> dirty = dirty_;
    dirty.insert(dirty.end(), carried_.begin(), carried_.end());
    Normalise(dirty);

    // Walk the segments in list order beside the base chunks: a chunk whose
    // records all sit in one base segment is kept (checked where touched);
    // everything else gathers into runs copied into new chunks.
    bool pending = false;
    size_t pendingBegin = 0, pendingEnd = 0;
    const auto addPending = [&](size_t begin, size_t end) {
        if (begin == end) return;
        if (!pending) pendingBegin = begin;
        pending = true;
        pendingEnd = end;
    };
    const auto flush = [&] {
        if (!pending) return;
        plan.steps.push_back({Plan::Kind::kCopy, 0, 0, pendingBegin, pendingEnd, 0, 0});
        pending = false;
    };
    size_t pos = 0;    // list position of the segment's first record
    size_t chunk = 0;  // first base chunk not yet passed
    size_t d = 0;      // first dirty range that may still matter
    const auto chunkBegin = [&](size_t j) { return j == 0 ? size_t{0} : chunkEnds.End(j - 1); };
    for (const Segment& s : segments) {
        if (s.fresh) {
            addPending(pos, pos + s.count);
            pos += s.count;
            continue;
        }
        const size_t b0 = s.base, b1 = s.base + s.count;
        const auto listPos = [&](size_t base) { return pos + (base - b0); };
        chunk = chunkEnds.FirstEndingAfter(chunk, b0);
        size_t cur = b0;
        while (chunk < m && chunkBegin(chunk) < b1) {
            const size_t cb = chunkBegin(chunk), ce = chunkEnds.End(chunk);
            if (cb < cur) {  // the chunk began before this segment
                const size_t stop = std::min(ce, b1);
                addPending(listPos(cur), listPos(stop));
                cur = stop;
                if (ce > b1) break;
                ++chunk;
                continue;
            }
            if (ce > b1) break;  // the chunk goes on past this segment
            // The whole chunks before the next touched record are kept as they are.
            while (d < dirty.size() && dirty[d].end <= listPos(cb)) ++d;
            size_t touched = b1;  // base position of the next touched record
            if (d < dirty.size()) touched = dirty[d].begin <= listPos(cb) ? cb : std::min(b1, b0 + (dirty[d].begin - pos));
            const size_t runEnd = chunkEnds.FirstEndingAfter(chunk, touched);
            flush();
            if (runEnd > chunk) {
                plan.steps.push_back(
                    {Plan::Kind::kShare, chunk, runEnd - chunk, listPos(cb), listPos(chunkEnds.End(runEnd - 1)), 0, 0});
                cur = chunkEnds.End(runEnd - 1);
                chunk = runEnd;
                continue;
            }
            // This one holds touched records: kept if they are unchanged.
            const size_t begin = listPos(cb), end = listPos(ce);
            const size_t from = plan.dirty.size();
            for (size_t k = d; k < dirty.size() && dirty[k].begin < end; ++k)
                plan.dirty.push_back({std::max(dirty[k].begin, begin), std::min(dirty[k].end, end)});
            plan.steps.push_back({Plan::Kind::kVerify, chunk, 1, begin, end, from, plan.dirty.size()});
            cur = ce;
            ++chunk;
        }
        addPending(listPos(cur), listPos(b1));
        pos += s.count;
    }
    flush();
    return plan;
}
