#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "model/RecordEquality.h"

// One record list as an undo step keeps it: the records in runs (chunks) that
// are shared, read-only, between every step in which they stayed the same. A
// step that moved one piece costs one new chunk and a list of pointers, not a
// copy of the layout.
//
// Each chunk of the last step is tried where its first record now lies; runs
// that match none are cut into new chunks at ends that depend on the records'
// ids, not on their places, so adding or removing a record disturbs only the
// chunk it falls in. Whether a chunk is
// shared is decided by comparing every record, never by id alone: records with
// repeated or missing ids are kept exactly too, they merely share less.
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

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t index) const;
    const std::vector<std::shared_ptr<const Chunk>>& Chunks() const { return chunks_; }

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

    std::vector<std::shared_ptr<const Chunk>> chunks_;
    size_t size_ = 0;
};

template <typename T>
SharedRecords<T> SharedRecords<T>::Share(const std::vector<T>& list, const SharedRecords& base) {
    SharedRecords out;
    out.size_ = list.size();
    out.chunks_.reserve(base.chunks_.size() + 1);
    // The base chunk that follows the last one shared is tried first; the index
    // by first id is built only when that guess fails (a record came or went).
    size_t next = 0;
    std::unordered_map<int32_t, size_t> byFirstId;
    bool indexed = false;
    const auto candidate = [&](int32_t firstId) -> size_t {
        if (next < base.chunks_.size() && base.chunks_[next]->front().id == firstId) return next;
        if (!indexed) {
            byFirstId.reserve(base.chunks_.size());
            for (size_t i = 0; i < base.chunks_.size(); ++i) byFirstId.try_emplace(base.chunks_[i]->front().id, i);
            indexed = true;
        }
        const auto found = byFirstId.find(firstId);
        return found == byFirstId.end() ? base.chunks_.size() : found->second;
    };

    const auto at = [&](size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    size_t start = 0;
    while (start < list.size()) {
        const size_t i = candidate(list[start].id);
        if (i < base.chunks_.size()) {
            next = i + 1;
            const Chunk& chunk = *base.chunks_[i];
            if (chunk.size() <= list.size() - start &&
                std::equal(chunk.begin(), chunk.end(), at(start), [](const T& a, const T& b) { return SameRecord(a, b); })) {
                out.chunks_.push_back(base.chunks_[i]);
                start += chunk.size();
                continue;
            }
        }
        size_t end = start + 1;
        while (end < list.size() && end - start < kMaxChunkRecords && !EndsChunk(list[end - 1].id)) ++end;
        out.chunks_.push_back(std::make_shared<const Chunk>(at(start), at(end)));
        start = end;
    }
    return out;
}

template <typename T>
const T& SharedRecords<T>::operator[](size_t index) const {
    for (const auto& chunk : chunks_) {
        if (index < chunk->size()) return (*chunk)[index];
        index -= chunk->size();
    }
    throw std::out_of_range("SharedRecords index");
}

template <typename T>
void SharedRecords<T>::RestoreInto(std::vector<T>& list, const SharedRecords& now,
                                   std::vector<int32_t>& changedIds) const {
    // Where each chunk of now lies in list; taken (set to npos) once moved.
    constexpr size_t npos = static_cast<size_t>(-1);
    std::unordered_map<const Chunk*, size_t> placeOf;
    placeOf.reserve(now.chunks_.size());
    size_t offset = 0;
    for (const auto& chunk : now.chunks_) {
        placeOf.try_emplace(chunk.get(), offset);
        offset += chunk->size();
    }
    std::vector<bool> moved(list.size(), false);

    std::vector<T> out;
    out.reserve(size_);
    std::vector<size_t> copied;  // places in out of the records taken from chunks
    for (const auto& chunk : chunks_) {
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
