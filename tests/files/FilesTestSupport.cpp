/*
 * Gives the file tests a throwaway folder, helpers for raw bytes and line endings, and a sample
 * document. TempFolder creates its directory on construction and deletes it with its contents on
 * destruction, so paths taken from it are usable only while it lives. EveryRecordDocument fills
 * the record lists with values that are hard to store exactly, beside records left almost at their
 * defaults.
 */
#include "FilesTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>
#include <algorithm>

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The six X characters must end the pattern, as
    // mkdtemp requires.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/sorvane-files-XXXXXX";
    // The call replaces the X characters inside the string itself, so the real path is known only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have removed write permission from the folder, which would stop its entries from
    // being deleted. The error code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Listing() const {
    std::vector<std::string> names;
    // The iteration order is unspecified, hence the sort below. Hidden files are included, but the
    // contents of subfolders are not.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += name + "\n";
    return out;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened yields an empty string, just as an empty file does.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expects text with bare line feeds: "a\nb" becomes "a\r\nb", but an existing "\r\n" would get a
// second carriage return.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

LayoutDocument EveryRecordDocument() {
    LayoutDocument doc;
    doc.units = kUnitCentimetres;
    doc.gradeRuns = {GradeRun{2.5, 1, 1}, GradeRun{-1.25, 3, 0}};
    doc.SyncGradeState();

    Piece p1;
    p1.id = 1;
    p1.article = "24188";
    p1.x = 100;
    p1.y = -50.5;
    p1.heading = 30;
    p1.z = 12.5;
    p1.grade = 2.5;
    p1.joints = {Joint{2, 0}};

    Piece p2;
    p2.id = 2;
    p2.article = "24130";
    p2.x = 200.123456;
    // Just below a full turn: rounded to four decimals it would become 360.
    p2.heading = 359.99999;
    p2.rev = true;
    p2.free = true;
    p2.level = 2;
    p2.helix = 7;
    p2.selected = true;
    p2.hasColor = true;
    p2.r = 0;
    p2.g = 1;
    p2.b = 255;
    // Joints point at each other by piece id and list position. Entry 2 here is {3, 1}, and entry
    // 1 of piece 3 is {2, 2}; the empty entry in the middle keeps those positions right.
    p2.joints = {Joint{1, 0}, Joint{}, Joint{3, 1}};

    Piece p3;
    p3.id = 3;
    p3.article = "2205";
    // Compares equal to 0.0 but can print with a minus sign, so only a check of the written text
    // tells them apart.
    p3.y = -0.0;
    p3.flex = {FlexSection{true, 0.0, 359.99999, -7.5}, FlexSection{false, 1e-7, 0, 0}};
    p3.joints = {Joint{}, Joint{2, 2}};
    // Arc length from the section's own values, without the sign of -7.5: 7.5 degrees in radians
    // times 359.99999 is about 47.12.
    p3.flex[0].len = 7.5 * 359.99999 * 3.14159265358979323846 / 180.0;

    Piece p4;
    p4.id = 4;
    // Contains all five characters that XML reserves for markup.
    p4.article = "A&B <x> \"q\" 'a'";
    p4.x = 1;
    p4.y = 2;
    p4.heading = 3;
    p4.joints = {Joint{}, Joint{}};  // open entries write nothing
    doc.pieces = {p1, p2, p3, p4};

    SceneryItem item;
    item.id = 10;
    item.item = "platform_island";
    item.x = 5;
    item.y = 6;
    item.heading = 90;
    item.scalex = 1.5;
    item.scaley = 2;
    item.level = 2;
    item.selected = true;
    doc.sceneryItems = {item};

    Level first;
    first.r = 180;
    first.g = 200;
    first.b = 220;
    first.outline = {Point2d{1, 1}, Point2d{2, 2}};  // too few points to be kept
    Level deck;
    deck.id = 2;
    deck.name = "Deck & <Yard> \"B\" 'x'";
    deck.visible = false;
    deck.height = 80.5;
    deck.trackcolor = true;
    deck.r = 10;
    deck.g = 20;
    deck.b = 30;
    deck.outline = {Point2d{0, 0}, Point2d{600, 0}, Point2d{600, 400}};
    doc.levels = {first, deck};
    doc.activeLevel = 2;

    doc.baseboard = {Point2d{0, 0}, Point2d{2400, 0}, Point2d{2400, 1200}, Point2d{0, 1200}};
    doc.lastShapeKind = kShapeU;
    doc.lastShapeW1 = 3000;
    doc.lastShapeH1 = 1500;
    doc.lastShapeW2 = 800;
    doc.lastShapeH2 = 600;

    Label label;
    label.id = 20;
    label.x = 1.5;
    label.y = -2.25;
    label.text = "Station & Yard";
    label.selected = true;  // not kept
    doc.labels = {label};

    Shape hill;
    hill.id = 30;
    hill.r = 1;
    hill.g = 2;
    hill.b = 3;
    hill.a = 128;
    hill.outline = false;
    hill.level = 2;
    hill.height = 40;
    hill.label = "Hill";
    hill.vertices = {Point2d{10, 10}, Point2d{90, 10}, Point2d{50, 70}};
    Shape plain;
    // Only the id is set, so the remaining fields keep their defaults.
    plain.id = 31;
    doc.shapes = {hill, plain};

    Tunnel tunnel;
    tunnel.id = 40;
    tunnel.portalA = 10;
    tunnel.portalB = 11;
    tunnel.anchorA = 1;
    tunnel.anchorB = 3;
    tunnel.auto_ = true;
    tunnel.covers = {1, 2, 3};
    Tunnel bare;
    bare.id = 41;
    doc.tunnels = {tunnel, bare};

    Helix helix;
    helix.id = 50;
    helix.cx = 500;
    helix.cy = 600;
    helix.heading = 45;
    helix.variant = "proses_3_5_r1r2";
    helix.bottomR1 = 1;
    helix.bottomR2 = 2;
    helix.topR1 = 3;
    helix.topR2 = 4;
    doc.helices = {helix};

    Measurement measurement;
    measurement.id = 60;
    measurement.x2 = 100;
    doc.measurements = {measurement};
    // One above 60, the highest id used here, so a new record cannot collide.
    doc.nextId = 61;
    doc.PushUndo();
    return doc;
}
