/*
 * Feeds arbitrary bytes to the layout and library block readers and checks what they leave behind.
 * Each entry point writes its input to one temporary file, calls the reader on that path and
 * branches on the returned text: empty means accepted, anything else refused. Both branches end in
 * Check calls, and a failed one prints its reason and aborts the process. The file is shared and
 * overwritten on every call, so the two entry points must not run at the same time.
 */
#include "FilesFuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>

#include "DocumentEquality.h"
#include "FilesTestSupport.h"
#include "files/LibraryBlock.h"
#include "files/LayoutFile.h"
#include "files/RecordElements.h"
#include "files/WritableCheck.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "files fuzz check failed: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// The readers take a path, so every input goes through one file of this process.
const std::string& InputPath() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/sorvane-fuzz-XXXXXX";
        // mkstemp replaces the X's in place, so pattern holds the real path afterwards.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) Fail("cannot create the input file");
        ::close(fd);
        std::atexit([] { ::unlink(InputPath().c_str()); });
        return pattern;
    }();
    return path;
}

const std::string& WriteInput(const uint8_t* data, size_t size) {
    const std::string& path = InputPath();
    // Truncating drops the previous input, so a shorter one leaves no old tail. Without O_CREAT
    // the file must already exist, which InputPath sees to.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail("cannot open the input file");
    size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so the loop resumes at done. An empty input skips
        // it and leaves an empty file.
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written <= 0) Fail("cannot write the input file");
        done += static_cast<size_t>(written);
    }
    ::close(fd);
    return path;
}

template <typename Record>
bool IdsBelow(const RecordList<Record>& records, int32_t nextId) {
    for (const Record& record : records)
        if (record.id >= nextId) return false;
    return true;
}

// Connectors count from 0, so a list may hold kMaxJointConnector + 1 entries.
bool JointListsBounded(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        if (piece.joints.size() > static_cast<size_t>(kMaxJointConnector) + 1) return false;
    return true;
}

// A joint's index is its own connector number, and target -1 means nothing is joined there. If
// piece 5 names piece 8, connector 0, at index 1, then piece 8 must hold {5, 1} at connector 0. A
// target that is not in the document fails too.
bool JointsHeldOnBothSides(const LayoutDocument& doc) {
    for (const Piece& piece : doc.pieces)
        for (size_t conn = 0; conn < piece.joints.size(); ++conn) {
            const Joint& joint = piece.joints[conn];
            if (joint.target == -1) continue;
            const Piece* other = doc.FindPiece(joint.target);
            if (!other || !(other->JointAt(joint.tconn) == Joint{piece.id, static_cast<int32_t>(conn)})) return false;
        }
    return true;
}

}  // namespace

void FuzzReadLayoutFile(const uint8_t* data, size_t size) {
    // The baseline is built once and copied for each input. Starting from a filled document lets
    // the checks notice records that a refused read loses or an accepted one wrongly keeps.
    static const LayoutDocument before = EveryRecordDocument();
    const std::string& path = WriteInput(data, size);
    LayoutDocument doc = before;
    std::string name = "before";
    const std::string error = ReadLayoutFile(doc, path, name);
    if (!error.empty()) {
        Check(SameDocument(doc, before), "a refused layout changed the document");
        Check(name == "before", "a refused layout changed the layout name");
        Check(error.find(path) != std::string::npos, "the error text does not name the file");
        return;
    }
    Check(!doc.levels.empty(), "no level after a read");
    Check(doc.measurements.empty(), "measurements survived a read");
    Check(doc.nextId >= 1, "next id below 1");
    Check(IdsBelow(doc.pieces, doc.nextId) && IdsBelow(doc.sceneryItems, doc.nextId) &&
              IdsBelow(doc.labels, doc.nextId) && IdsBelow(doc.shapes, doc.nextId) &&
              IdsBelow(doc.tunnels, doc.nextId) && IdsBelow(doc.helices, doc.nextId),
          "a record id is not below the next id");
    Check(JointListsBounded(doc.pieces), "a joint list grew past the connector bound");
    Check(JointsHeldOnBothSides(doc), "a joint is held on one side only");
    Check(UnwritableLayoutValue(doc).empty(), "a layout read could not be saved again");
    Check(doc.currentRun.active == !doc.gradeRuns.empty(), "the current run does not follow the grade runs");
    // Only the depth of the stack is compared, not its entries.
    Check(doc.undoStack.size() == before.undoStack.size(), "a read touched the undo stack");
}

void FuzzReadLibraryBlock(const uint8_t* data, size_t size) {
    const std::string& path = WriteInput(data, size);
    std::string name = "before";
    // One default record in each list and a preset name make clearing visible: unlike the layout
    // reader, this one must empty its outputs when it refuses.
    std::vector<Piece> pieces(1);
    std::vector<SceneryItem> items(1);
    const std::string error = ReadLibraryBlock(path, name, pieces, items);
    if (!error.empty()) {
        Check(name.empty() && pieces.empty() && items.empty(), "a refused block left records behind");
        Check(error.find(path) != std::string::npos, "the error text does not name the file");
        return;
    }
    Check(JointListsBounded(pieces), "a joint list grew past the connector bound");
    for (const Piece& piece : pieces)
        Check(!piece.selected && piece.z == 0.0 && piece.grade == 0.0 && piece.helix == -1 && !piece.hasColor,
              "a block piece kept a layout-only field");
    for (const SceneryItem& item : items) Check(!item.selected, "a block scenery item is selected");
}
