// Opens and paints layout files the program did not make, each in a process of its
// own, and reports the time from Open to the end of the first full paint and the
// process's peak memory. The files are the hostile fixtures of the file tests,
// files of about 1 MB built here to be as costly as the format allows, and the
// 5,000-piece layout of the other benchmarks. Each should stay under 1 s and
// 200 MB; a refused file counts as opened once its error is shown. The real main
// window is used, through File > Open's loading step. Needs a display (Xvfb).
//
//   hostile_files_bench [fixture folder]

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "BenchToolkit.h"
#include "TrackRows.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "files/LayoutFile.h"

extern char** environ;

namespace {

constexpr double kTimeLimitMs = 1000.0;
constexpr long kMemoryLimitKb = 200 * 1024;
constexpr size_t kFileSize = 1000 * 1000;  // "under 1 MB"

// Answers the "Open Failed" box of a refused file at once.
class AnswerEveryBox : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    int shown = 0;
};

// The child: opens one file in the main window and paints the canvas once.
int OpenAndPaint(int argc, char** argv, const std::string& path) {
    BenchToolkit toolkit(argc, argv, "/tmp/sorvane-hostile-bench-XXXXXX");
    if (!toolkit.Started()) return 2;
    auto* frame = new MainFrame();
    frame->Show();
    frame->SetSize(wxSize(1280, 1000));
    Settle();
    AnswerEveryBox boxes;
    boxes.Register();

    const auto start = std::chrono::steady_clock::now();
    const bool opened = frame->OpenLayoutFile(wxString::FromUTF8(path));
    frame->canvas->Refresh();
    frame->canvas->Update();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string reason;
    if (!opened) {
        LayoutDocument scratch;
        std::string name;
        reason = ReadLayoutFile(scratch, path, name);
        reason = reason.substr(0, reason.find(" in file"));
    }
    std::printf("%.1f %s %zu %s\n", ms, opened ? "opened" : "refused", frame->document.pieces.size(), reason.c_str());
    std::fflush(stdout);

    boxes.Unregister();
    frame->modified = false;
    frame->Destroy();
    Settle();
    return 0;
}

void WriteText(const std::string& path, const std::string& text) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<layout name=\"H\" version=\"1\" units=\"0\">\r\n";

// Pieces of one generated body until the file reaches kFileSize.
template <typename MakePiece>
std::string Filled(const std::string& open, const std::string& close, MakePiece makePiece) {
    std::string text = kHead + open;
    for (int i = 1; text.size() < kFileSize - 200; ++i) text += makePiece(i);
    return text + close + "</layout>\r\n";
}

std::string PieceTag(int id, const std::string& article, const std::string& x, const std::string& children) {
    return "    <piece id=\"" + std::to_string(id) + "\" cat=\"" + article + "\" x=\"" + x + "\" y=\"0\" heading=\"" +
           std::to_string(id % 360) + "\">\r\n" + children + "    </piece>\r\n";
}

// The costliest readable files of about 1 MB the format allows, and the rest.
std::vector<std::string> GenerateFiles(const std::string& folder) {
    std::vector<std::string> paths;
    auto add = [&](const std::string& name, const std::string& text) {
        paths.push_back(folder + "/" + name);
        WriteText(paths.back(), text);
    };
    // Flex pieces, each of two whole circles of the longest section a file may hold
    // (999 mm each): the most flex track to draw.
    add("flex_two_longest_arcs_1mb.qrv", Filled("  <pieces>\r\n", "  </pieces>\r\n", [](int i) {
            return PieceTag(i, "2205", std::to_string(i % 100 * 50), "      <fsec arc=\"1\" r=\"159\" ang=\"360\"/>\r\n"
                                                            "      <fsec arc=\"1\" r=\"159\" ang=\"-360\"/>\r\n");
        }));
    // Catalog pieces scattered out to the largest doubles: the view and rulers must stay finite.
    add("pieces_at_largest_doubles_1mb.qrv", Filled("  <pieces>\r\n", "  </pieces>\r\n", [](int i) {
            const char* xs[] = {"1.7e308", "-1.7e308", "1e20", "-1e20", "12.5"};
            return PieceTag(i, "24188", xs[i % 5], "");
        }));
    // Every piece joined at the last connector the format takes, to itself.
    add("joints_at_last_connector_1mb.qrv", Filled("  <pieces>\r\n", "  </pieces>\r\n", [](int i) {
            return PieceTag(i, "7286", std::to_string(i * 10),
                            "      <joint conn=\"47\" target=\"" + std::to_string(i) + "\" tconn=\"47\"/>\r\n");
        }));
    // One shape of a million-point outline's worth of vertices.
    add("shape_vertices_1mb.qrv", Filled("  <pieces>\r\n  </pieces>\r\n  <shapes>\r\n    <shape id=\"1\">\r\n",
                                         "    </shape>\r\n  </shapes>\r\n", [](int i) {
                                             return "      <v x=\"" + std::to_string((i * 7919) % 100000) +
                                                    "\" y=\"" + std::to_string((i * 104729) % 100000) + "\"/>\r\n";
                                         }));
    // Shapes of the longest outline a file may hold, each edge long enough to be
    // labelled with its length: the most edge-length labels a paint can meet.
    {
        std::string text = kHead + std::string("  <pieces>\r\n  </pieces>\r\n  <shapes>\r\n");
        const std::string close = "  </shapes>\r\n</layout>\r\n";
        for (int k = 1;; ++k) {
            std::string shape = "    <shape id=\"" + std::to_string(k) + "\" dims=\"1\">\r\n";
            for (int i = 0; i < 4096; ++i)
                shape += "      <v x=\"" + std::to_string(i * 5 / 2) + "\" y=\"" +
                         std::to_string(k * 300 + i % 2 * 40) + "\"/>\r\n";
            shape += "    </shape>\r\n";
            if (text.size() + shape.size() + close.size() > kFileSize) break;
            text += shape;
        }
        add("shapes_longest_outlines_1mb.qrv", text + close);
    }
    // Labels that each hold a long text.
    add("labels_long_texts_1mb.qrv",
        Filled("  <pieces>\r\n  </pieces>\r\n  <labels>\r\n", "  </labels>\r\n", [](int i) {
            return "    <label id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i % 1000) + "\" y=\"" +
                   std::to_string(i / 1000) + "\" text=\"" + std::string(2000, 'W') + "\"/>\r\n";
        }));
    // Gentle S-bends of two 995 mm arcs: as much flex track as a file holds, laid as the tools lay it.
    add("flex_s_bends_1mb.qrv", Filled("  <pieces>\r\n", "  </pieces>\r\n", [](int i) {
            return PieceTag(i, "2205", std::to_string(i % 100 * 50), "      <fsec arc=\"1\" r=\"1000\" ang=\"57\"/>\r\n"
                                                            "      <fsec arc=\"1\" r=\"1000\" ang=\"-57\"/>\r\n");
        }));
    // The 2,000 flex sections of one piece, and a far joint on every piece: refused.
    std::string sections;
    for (int i = 0; i < 2000; ++i) sections += "      <fsec arc=\"1\" r=\"437.5\" ang=\"15\"/>\r\n";
    add("fsec_2000_lines.qrv", kHead + std::string("  <pieces>\r\n") + PieceTag(1, "2205", "0", sections) +
                                   "  </pieces>\r\n</layout>\r\n");
    add("joint_conn_1023_per_piece_1mb.qrv", Filled("  <pieces>\r\n", "  </pieces>\r\n", [](int i) {
            return PieceTag(i, "24188", "0", "      <joint conn=\"1023\" target=\"1\" tconn=\"0\"/>\r\n");
        }));

    // The 5,000-piece layout of the canvas and render benchmarks.
    LayoutDocument doc;
    const TrackStep pattern[] = {{"24188", 0, 1}, {"24130", 0, 1}, {"24130", 1, 0}, {"24172", 0, 1}};
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, pattern, 50, 100, 400.0, [](Piece&, int, int) {});
    paths.push_back(folder + "/layout_5000_pieces.qrv");
    WriteLayoutFile(doc, paths.back(), "5000");
    return paths;
}

struct Result {
    double ms = -1.0;
    std::string outcome = "failed";
    long maxRssKb = 0;
    size_t pieces = 0;
};

Result RunChild(const char* self, const std::string& path) {
    int pipeFds[2];
    Result result;
    if (::pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string flag = "--one";
    std::string target = path;
    char* args[] = {const_cast<char*>(self), flag.data(), target.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    std::string out;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.maxRssKb = usage.ru_maxrss;
    char outcome[32] = {};
    int used = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(out.c_str(), "%lf %31s %zu %n", &result.ms, outcome, &result.pieces, &used) == 3) {
        result.outcome = outcome;
        std::string reason = out.substr(static_cast<size_t>(used));
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        if (!reason.empty()) result.outcome += " (" + reason + ")";
    }
    return result;
}

off_t FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--one") return OpenAndPaint(1, argv, argv[2]);

    const std::string fixtures = argc > 1 ? argv[1] : SORVANE_FILES_DATA;
    char folderName[] = "/tmp/sorvane-hostile-files-XXXXXX";
    if (!::mkdtemp(folderName)) return 1;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures))
        if (entry.is_regular_file() && entry.path().extension() == ".qrv") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& generated : GenerateFiles(folderName)) paths.push_back(generated);

    // The toolkit and an empty window alone, for comparison.
    const std::string empty = std::string(folderName) + "/empty.qrv";
    WriteText(empty, "");
    const Result baseline = RunChild(argv[0], empty);
    std::printf("%-44s %9s %9s %8s %9s  %s\n", "file", "bytes", "ms", "pieces", "peak MB", "");
    std::printf("%-44s %9lld %9.1f %8zu %9.1f  %s\n", "(empty file: toolkit and window alone)", 0LL, baseline.ms,
                baseline.pieces, baseline.maxRssKb / 1024.0, baseline.outcome.c_str());

    int over = 0;
    for (const std::string& path : paths) {
        const Result r = RunChild(argv[0], path);
        const bool bad = r.ms < 0 || r.ms > kTimeLimitMs || r.maxRssKb > kMemoryLimitKb;
        over += bad ? 1 : 0;
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::printf("%-44s %9lld %9.1f %8zu %9.1f  %s%s\n", name.c_str(), static_cast<long long>(FileSize(path)), r.ms,
                    r.pieces, r.maxRssKb / 1024.0, r.outcome.c_str(), bad ? "  OVER THE LIMIT" : "");
    }
    std::printf("%d file(s) over 1 s or 200 MB\n", over);
    std::error_code ignored;
    std::filesystem::remove_all(folderName, ignored);
    return over == 0 ? 0 : 1;
}
