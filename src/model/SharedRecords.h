#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "model/RecordEquality.h"
#include "model/TrackedEdits.h"

// One record list as an undo step keeps it: the records in runs (chunks) that
// are shared, read-only, between every step in which they stayed the same. A
// step that moved one piece costs one new chunk and a list of pointers, not a
// copy of the layout.
//
// A step is built from the last one: normally from the list's edit log
// (RecordList), keeping every chunk no edit reached and comparing only the
// touched records; where the log cannot tell, by trying each chunk of the last
// step where its first record now lies and comparing its records. New chunks
// are cut at ends that depend on the records' ids, not on their places, so
// adding or removing a record disturbs only the chunk it falls in. Sharing is
// never decided by id alone: records with repeated or missing ids are kept
// exactly too, they merely share less.
template <typename T>
class SharedRecords {
public:
    using Chunk = std::vector<T>;

    // About one record in kChunkRecords ends a chunk; none grows past kMaxChunkRecords.
    static constexpr uint32_t kChunkRecords = 32;
    static constexpr size_t kMaxChunkRecords = 128;

    SharedRecords() = default;

    // The records of list, sharing every chunk of base whose records are the same.
    static SharedRecords Share(const std::vector<T>& list, const SharedRecords& base);
    // The same without comparing the whole list: plan (made from the list's
    // edit log against base) names the chunks of base that are kept.
    static SharedRecords Share(const std::vector<T>& list, const SharedRecords& base, const TrackedEdits::Plan& plan);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t index) const;
    const std::vector<std::shared_ptr<const Chunk>>& Chunks() const { return Parts().chunks; }
    // The list position after each chunk's last record.
    const std::vector<size_t>& ChunkEnds() const { return Parts().ends; }
    // The first position where list differs from these records (list.size()
    // when only its length differs), or npos when they are the same.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t FirstDifference(const std::vector<T>& list) const;

    // Makes list hold this step's records. now must describe list as it is
    // (shared from it, unchanged since): records of chunks both hold are moved,
    // only the others copied. Appends to changedIds the ids of the records
    // that were added, removed or changed.
    void RestoreInto(std::vector<T>& list, const SharedRecords& now, std::vector<int32_t>& changedIds) const;

private:
    static bool EndsChunk(int32_t id) {
        uint32_t h = static_cast<uint32_t>(id) * 0x9E3779B1u;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        return h % kChunkRecords == 0;
    }

    // The chunk list, shared by the copies of a step (the undo stack's and the
    // document's own), so copying a step costs one pointer.
    struct Body {
        std::vector<std::shared_ptr<const Chunk>> chunks;
        std::vector<size_t> ends;
    };
    // Collects the chunks of a new step.
    struct Builder {
        Body body;

        void Append(const std::shared_ptr<const Chunk>& chunk) {
            body.ends.push_back((body.ends.empty() ? 0 : body.ends.back()) + chunk->size());
            body.chunks.push_back(chunk);
        }
        // base's chunks [first, first + count).
        void AppendShared(const SharedRecords& base, size_t first, size_t count) {
            const Body& from = base.Parts();
            const auto begin = from.chunks.begin() + static_cast<std::ptrdiff_t>(first);
            body.chunks.insert(body.chunks.end(), begin, begin + static_cast<std::ptrdiff_t>(count));
            // Their ends move by the difference of where the run starts here and there.
            const size_t here = body.ends.empty() ? 0 : body.ends.back();
            const size_t there = first == 0 ? 0 : from.ends[first - 1];
            for (size_t k = first; k < first + count; ++k) body.ends.push_back(from.ends[k] - there + here);
        }
        // New chunks of list[begin, end), cut where an id ends a chunk.
        void AppendCopies(const std::vector<T>& list, size_t begin, size_t end);
        SharedRecords Finish(size_t size) {
            SharedRecords out;
            out.size_ = size;
            if (!body.chunks.empty()) out.body_ = std::make_shared<const Body>(std::move(body));
            return out;
        }
    };

    const Body& Parts() const {
        static const Body none;
        return body_ ? *body_ : none;
    }

    std::shared_ptr<const Body> body_;
    size_t size_ = 0;
};

template <typename T>
void SharedRecords<T>::Builder::AppendCopies(const std::vector<T>& list, size_t begin, size_t end) {
    const auto at = [&](size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    while (begin < end) {
        size_t stop = begin + 1;
        while (stop < end && stop - begin < kMaxChunkRecords && !EndsChunk(list[stop - 1].id)) ++stop;
        Append(std::make_shared<const Chunk>(at(begin), at(stop)));
        begin = stop;
    }
}

template <typename T>
SharedRecords<T> SharedRecords<T>::Share(const std::vector<T>& list, const SharedRecords& base) {
    const std::vector<std::shared_ptr<const Chunk>>& baseChunks = base.Parts().chunks;
    Builder out;
    out.body.chunks.reserve(baseChunks.size() + 1);
    out.body.ends.reserve(baseChunks.size() + 1);
    // The base chunk that follows the last one shared is tried first; the index
    // by first id is built only when that guess fails (a record came or went).
    size_t next = 0;
    std::unordered_map<int32_t, size_t> byFirstId;
    bool indexed = false;
    const auto candidate = [&](int32_t firstId) -> size_t {
        if (next < baseChunks.size() && baseChunks[next]->front().id == firstId) return next;
        if (!indexed) {
            byFirstId.reserve(baseChunks.size());
            for (size_t i = 0; i < baseChunks.size(); ++i) byFirstId.try_emplace(baseChunks[i]->front().id, i);
            indexed = true;
        }
        const auto found = byFirstId.find(firstId);
        return found == byFirstId.end() ? baseChunks.size() : found->second;
    };

    const auto at = [&](size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    size_t start = 0;
    while (start < list.size()) {
        const size_t i = candidate(list[start].id);
        if (i < baseChunks.size()) {
            next = i + 1;
            const Chunk& chunk = *baseChunks[i];
            if (chunk.size() <= list.size() - start &&
                std::equal(chunk.begin(), chunk.end(), at(start), [](const T& a, const T& b) { return SameRecord(a, b); })) {
                out.Append(baseChunks[i]);
                start += chunk.size();
                continue;
            }
        }
        size_t end = start + 1;
        while (end < list.size() && end - start < kMaxChunkRecords && !EndsChunk(list[end - 1].id)) ++end;
        out.AppendCopies(list, start, end);
        start = end;
    }
    return out.Finish(list.size());
}

template <typename T>
SharedRecords<T> SharedRecords<T>::Share(const std::vector<T>& list, const SharedRecords& base,
                                         const TrackedEdits::Plan& plan) {
    if (plan.full) return Share(list, base);
    using Kind = TrackedEdits::Plan::Kind;
    const std::vector<std::shared_ptr<const Chunk>>& baseChunks = base.Parts().chunks;
    // A list the edits did not reach is the base itself.
    if (list.empty()) return SharedRecords{};
    if (plan.steps.size() == 1 && plan.steps.front().kind == Kind::kShare && plan.steps.front().chunk == 0 &&
        plan.steps.front().chunks == baseChunks.size())
        return base;
    Builder out;
    out.body.chunks.reserve(baseChunks.size() + 2);
    out.body.ends.reserve(baseChunks.size() + 2);
    for (const TrackedEdits::Plan::Step& step : plan.steps) {
        switch (step.kind) {
            case Kind::kShare: out.AppendShared(base, step.chunk, step.chunks); break;
            case Kind::kVerify: {
                // A touched record that is still the same keeps its chunk shared.
                const Chunk& chunk = *baseChunks[step.chunk];
                bool same = true;
                for (size_t r = step.dirtyFrom; r < step.dirtyTo && same; ++r)
                    for (size_t p = plan.dirty[r].begin; p < plan.dirty[r].end && same; ++p)
                        same = SameRecord(list[p], chunk[p - step.begin]);
                if (same)
                    out.Append(baseChunks[step.chunk]);
                else
                    out.AppendCopies(list, step.begin, step.end);
                break;
            }
            case Kind::kCopy: out.AppendCopies(list, step.begin, step.end); break;
        }
    }
    return out.Finish(list.size());
}

template <typename T>
size_t SharedRecords<T>::FirstDifference(const std::vector<T>& list) const {
    size_t index = 0;
    for (const auto& chunk : Parts().chunks) {
        for (const T& record : *chunk) {
            if (index >= list.size()) return index;
            if (!SameRecord(record, list[index])) return index;
            ++index;
        }
    }
    return index == list.size() ? npos : index;
}

template <typename T>
const T& SharedRecords<T>::operator[](size_t index) const {
    const Body& parts = Parts();
    const auto end = std::upper_bound(parts.ends.begin(), parts.ends.end(), index);
    if (end == parts.ends.end()) throw std::out_of_range("SharedRecords index");
    const size_t k = static_cast<size_t>(end - parts.ends.begin());
    return (*parts.chunks[k])[index - (k == 0 ? 0 : parts.ends[k - 1])];
}

template <typename T>
void SharedRecords<T>::RestoreInto(std::vector<T>& list, const SharedRecords& now,
                                   std::vector<int32_t>& changedIds) const {
    // Where each chunk of now lies in list; taken (set to npos) once moved.
    constexpr size_t npos = static_cast<size_t>(-1);
    std::unordered_map<const Chunk*, size_t> placeOf;
    placeOf.reserve(now.Chunks().size());
    size_t offset = 0;
    for (const auto& chunk : now.Chunks()) {
        placeOf.try_emplace(chunk.get(), offset);
        offset += chunk->size();
    }
    std::vector<bool> moved(list.size(), false);

    std::vector<T> out;
    out.reserve(size_);
    std::vector<size_t> copied;  // places in out of the records taken from chunks
    for (const auto& chunk : Chunks()) {
        const auto place = placeOf.find(chunk.get());
        if (place != placeOf.end() && place->second != npos) {
            for (size_t k = 0; k < chunk->size(); ++k) {
                out.push_back(std::move(list[place->second + k]));
                moved[place->second + k] = true;
            }
            place->second = npos;
        } else {
            for (const T& record : *chunk) {
                copied.push_back(out.size());
                out.push_back(record);
            }
        }
    }

    // A copied record is a change unless the record it replaces is the same;
    // a left record that nothing replaced was removed.
    std::unordered_multimap<int32_t, const T*> left;
    for (size_t i = 0; i < list.size(); ++i)
        if (!moved[i]) left.emplace(list[i].id, &list[i]);
    for (const size_t i : copied) {
        const T& record = out[i];
        const auto [from, to] = left.equal_range(record.id);
        auto same = from;
        while (same != to && !SameRecord(*same->second, record)) ++same;
        if (same != to)
            left.erase(same);
        else
            changedIds.push_back(record.id);
    }
    for (const auto& [id, record] : left) changedIds.push_back(id);
    list = std::move(out);
}
