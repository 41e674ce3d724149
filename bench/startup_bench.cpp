// Times the real program as a user meets it, from outside: start to the
// settled main window, and Open to the painted plan for layouts of 1,000,
// 5,000 and 20,000 pieces. Each run starts the program in a fresh home (no
// splash, no first-start question) on the X server of DISPLAY (run it under
// xvfb-run), watches the screen with the X damage extension and types like a
// user with the X test extension: Ctrl+O, then a double-click on the layout in
// the Open dialog. "Settled" is the last screen change before the screen stays
// still for the quiet time; the figures are measured from the start of the
// process and from the double-click. The fresh home turns the toolkit's
// animations and the blinking caret off: they run on the toolkit's clock, not
// the program's (with no window manager the window starts unfocused and the
// theme fades the notebook for a quarter of a second), and would hide the
// program's own work.
//
// With --reference COMMIT the same figures are taken, in the same run and
// alternating with this build, for the program of that commit, which is built
// beside this one (a git worktree in a temporary folder, with ccache when
// there is one), so the gain reads as a ratio on any machine.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/startup_bench --reference 1ad1435
//
// --start-only times only the start, of any program with a main window: with
// --program build/bench/frame_floor (a window of our window's shape and
// nothing else) beside ours it shows how much of the start is the toolkit's.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TrackRows.h"
#include "files/LayoutFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---- the layouts -------------------------------------------------------------

// Rows of 100 joined C-Track pieces (straights, S-bends and turnouts), 400 mm apart.
void WriteBenchLayout(const fs::path& path, int pieces) {
    LayoutDocument doc;
    doc.EnsureDefaultLevel();
    const int perRow = 100;
    AppendTrackRows(doc.pieces.EditAll(), doc.nextId, kMixedRowPattern, (pieces + perRow - 1) / perRow, perRow, 400.0,
                    [](Piece&, int, int) {});
    doc.pieces.resize(static_cast<size_t>(pieces));
    const std::string error = WriteLayoutFile(doc, path.string(), "Bench " + std::to_string(pieces));
    if (!error.empty()) {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
        std::exit(1);
    }
}

// ---- running programs ----------------------------------------------------------

// Runs a command (no shell) and waits; true when it exited with 0. What it
// prints goes to standard error, so that standard output holds the figures.
bool Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, 2, 1);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Builds the program of a commit in a worktree under `folder`; empty on failure.
std::string BuildReference(const std::string& commit, const fs::path& folder) {
    const fs::path tree = folder / "reference";
    const fs::path build = tree / "build";
    std::fprintf(stderr, "startup_bench: building %s in %s\n", commit.c_str(), tree.c_str());
    if (!Run({"git", "-C", SORVANE_SOURCE_DIR, "worktree", "add", "--detach", "--quiet", tree.string(), commit}))
        return {};
    std::vector<std::string> configure = {"cmake",
                                          "-S",
                                          tree.string(),
                                          "-B",
                                          build.string(),
                                          "-DCMAKE_BUILD_TYPE=" SORVANE_BUILD_TYPE,
                                          "-DSORVANE_TESTS=OFF",
                                          "-DSORVANE_BENCHMARKS=OFF"};
    if (Run({"sh", "-c", "command -v ccache >/dev/null"}))
        configure.push_back("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache");
    const std::vector<std::string> env = {"CCACHE_BASEDIR=" + tree.string()};
    if (!Run(configure, env) || !Run({"cmake", "--build", build.string(), "--target", "sorvane", "-j6"}, env))
        return {};
    const fs::path program = build / "src" / "app" / "sorvane";
    return fs::exists(program) ? program.string() : std::string();
}

void RemoveReference(const fs::path& folder) {
    Run({"git", "-C", SORVANE_SOURCE_DIR, "worktree", "remove", "--force", (folder / "reference").string()});
}

// ---- watching the screen -----------------------------------------------------------

class ScreenWatch {
public:
    ScreenWatch() {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            return;
        root_ = DefaultRootWindow(display_);
        int base = 0, error = 0, major = 0, minor = 0, opcode = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
            !XTestQueryExtension(display_, &base, &error, &major, &minor) ||
            !XQueryExtension(display_, "XTEST", &opcode, &base, &error)) {
            XCloseDisplay(display_);
            display_ = nullptr;
            return;
        }
        XSelectInput(display_, root_, SubstructureNotifyMask);
        damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~ScreenWatch() {
        if (display_)
            XCloseDisplay(display_);
    }
    bool Ok() const { return display_ != nullptr; }

    // Forgets what happened so far.
    void Drain() {
        Clock::time_point ignored;
        while (Next(std::chrono::milliseconds(0), ignored)) {
        }
        mapped_.clear();
        unmapped_.clear();
        lastChange_ = {};
    }

    // Waits until an ordinary top-level window (not a menu or tip) was mapped
    // after the last Drain; the window, or nothing after the time-out.
    std::optional<Window> WaitForWindow(Clock::time_point deadline) {
        Clock::time_point changed;
        while (mapped_.empty()) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return std::nullopt;
            Next(std::chrono::duration_cast<std::chrono::milliseconds>(left), changed);
        }
        const Window window = mapped_.front();
        mapped_.erase(mapped_.begin());
        return window;
    }

    // Waits until the screen has not changed for `quiet` (counted from the
    // last change, and at least from now); the time of the last change since
    // `since` (`since` itself when nothing changed), or nothing after the time-out.
    std::optional<Clock::time_point> WaitForStill(Clock::time_point since, std::chrono::milliseconds quiet,
                                                  Clock::time_point deadline) {
        const auto called = Clock::now();
        Clock::time_point last = std::max(since, lastChange_);
        for (;;) {
            const auto now = Clock::now();
            if (now > deadline)
                return std::nullopt;
            const auto stillUntil = std::max(last, called) + quiet;
            if (now >= stillUntil)
                return last;
            Clock::time_point changed;
            if (Next(std::chrono::duration_cast<std::chrono::milliseconds>(stillUntil - now) +
                         std::chrono::milliseconds(1),
                     changed) &&
                changed >= since)
                last = std::max(last, changed);
        }
    }

    struct Box {
        int x, y, width, height;
    };
    Box Geometry(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    void Focus(Window window) {
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XSync(display_, False);
    }

    void PressKey(KeySym key, bool control) {
        const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(display_, key);
        if (control)
            XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
        XSync(display_, False);
    }

    bool WasUnmapped(Window window) const {
        return std::find(unmapped_.begin(), unmapped_.end(), window) != unmapped_.end();
    }

    void DoubleClick() {
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(display_, 1, True, CurrentTime);
            XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        }
        XSync(display_, False);
    }

private:
    // Handles one X event, waiting up to `wait` for it; true when one came. A
    // screen change sets `changed` to when it was seen.
    bool Next(std::chrono::milliseconds wait, Clock::time_point& changed) {
        if (!XPending(display_)) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
                return false;
            if (!XPending(display_))
                return false;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == damageEvent_ + XDamageNotify) {
            changed = Clock::now();
            lastChange_ = changed;
        } else if (event.type == MapNotify && !event.xmap.override_redirect && event.xmap.event == root_) {
            mapped_.push_back(event.xmap.window);
        } else if (event.type == UnmapNotify && event.xunmap.event == root_) {
            unmapped_.push_back(event.xunmap.window);
        }
        return true;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
    std::vector<Window> mapped_;
    std::vector<Window> unmapped_;
    Clock::time_point lastChange_{};
};


// ---- one start of the program --------------------------------------------------

struct Sample {
    double start = 0.0;  // start of the process -> settled main window, ms
    double open = 0.0;   // double-click in the Open dialog -> settled plan, ms
};

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A fresh home: preferences that show no splash and ask nothing, no toolkit
// animations and no blinking caret, and the layout in the layouts folder.
fs::path MakeHome(const fs::path& layout) {
    char pattern[] = "/tmp/sorvane-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("startup_bench: mkdtemp");
        std::exit(1);
    }
    const fs::path home(made);
    WriteText(home / ".local/share/sorvane/prefs.cfg", "playful=0\nasked=1\nunits=0\n");
    WriteText(home / ".config/gtk-3.0/settings.ini", "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n");
    WriteText(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    fs::create_directories(home / "Documents/Sorvane");
    fs::copy_file(layout, home / "Documents/Sorvane" / layout.filename());
    return home;
}

// With `startOnly` the program is stopped once its window settled (any
// program with a top-level window can be timed so, not only ours).
std::optional<Sample> TimeOneStart(ScreenWatch& screen, const std::string& program, const fs::path& layout,
                                   std::chrono::milliseconds quiet, bool startOnly) {
    const fs::path home = MakeHome(layout);
    std::vector<std::string> envStrings = {"HOME=" + home.string(),
                                           "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                           "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                           "XDG_STATE_HOME=" + (home / ".local/state").string(),
                                           "XDG_CACHE_HOME=" + (home / ".cache").string(),
                                           "NO_AT_BRIDGE=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "NO_AT_BRIDGE")
            envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);

    screen.Drain();
    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", program.c_str());
        std::exit(1);
    }

    std::optional<Sample> result;
    const auto deadline = [] { return Clock::now() + std::chrono::seconds(30); };
    const auto settleQuiet = std::chrono::milliseconds(250);
    do {
        const std::optional<Window> frame = screen.WaitForWindow(deadline());
        if (!frame)
            break;
        const auto settled = screen.WaitForStill(started, quiet, deadline());
        if (!settled)
            break;
        Sample sample;
        sample.start = Millis(*settled - started);
        if (startOnly) {
            result = sample;
            break;
        }

        // Like a user: the pointer over the window, which has the keyboard.
        const ScreenWatch::Box box = screen.Geometry(*frame);
        screen.MovePointer(box.x + box.width / 2, box.y + box.height / 2);
        screen.Focus(*frame);
        screen.WaitForStill(Clock::now(), settleQuiet, deadline());
        screen.Drain();
        screen.PressKey(XK_o, true);
        const std::optional<Window> dialog = screen.WaitForWindow(deadline());
        if (!dialog)
            break;
        screen.WaitForStill(Clock::now(), settleQuiet, deadline());
        // The first row of the list, 8 pixels in from the dialog's corner.
        const ScreenWatch::Box at = screen.Geometry(*dialog);
        screen.MovePointer(at.x + 60, at.y + 18);
        screen.WaitForStill(Clock::now(), settleQuiet, deadline());
        const auto clicked = Clock::now();
        screen.DoubleClick();
        const auto painted = screen.WaitForStill(clicked, quiet, deadline());
        if (!painted || !screen.WasUnmapped(*dialog))
            break;
        sample.open = Millis(*painted - clicked);
        result = sample;
    } while (false);

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ignoredError;
    fs::remove_all(home, ignoredError);
    if (!result)
        std::fprintf(stderr, "startup_bench: %s did not get through a start%s\n", program.c_str(),
                     startOnly ? "" : " and an Open");
    return result;
}

// ---- figures -------------------------------------------------------------------

struct Figures {
    double median = 0.0, p25 = 0.0, p75 = 0.0, min = 0.0, max = 0.0;
};

Figures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        const double pos = q * static_cast<double>(samples.size() - 1);
        const size_t lo = static_cast<size_t>(pos);
        const size_t hi = std::min(lo + 1, samples.size() - 1);
        return samples[lo] + (samples[hi] - samples[lo]) * (pos - static_cast<double>(lo));
    };
    return {at(0.5), at(0.25), at(0.75), samples.front(), samples.back()};
}

void PrintFigures(const char* program, const std::string& what, const std::vector<double>& samples) {
    const Figures f = Summarise(samples);
    std::printf("%-9s %-28s n=%3zu  median %7.1f ms  IQR %7.1f - %7.1f  range %7.1f - %7.1f\n", program,
                what.c_str(), samples.size(), f.median, f.p25, f.p75, f.min, f.max);
}

std::vector<int> ParseSizes(const std::string& text) {
    std::vector<int> sizes;
    size_t from = 0;
    while (from < text.size()) {
        const size_t comma = text.find(',', from);
        sizes.push_back(std::atoi(text.substr(from, comma - from).c_str()));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = SORVANE_PROGRAM;
    std::string referenceCommit;
    std::string referenceProgram;
    int runs = 11;
    std::vector<int> sizes = {1000, 5000, 20000};
    int quietMs = 400;
    bool startOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "startup_bench: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--program")
            program = value();
        else if (arg == "--reference")
            referenceCommit = value();
        else if (arg == "--reference-program")
            referenceProgram = value();
        else if (arg == "--runs")
            runs = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--sizes")
            sizes = ParseSizes(value());
        else if (arg == "--quiet-ms")
            quietMs = std::max(50, std::atoi(value().c_str()));
        else if (arg == "--start-only")
            startOnly = true;
        else {
            std::fprintf(stderr,
                         "usage: startup_bench [--program PATH] [--reference COMMIT | --reference-program PATH]\n"
                         "                     [--runs N] [--sizes 1000,5000,20000] [--quiet-ms MS] [--start-only]\n");
            return 2;
        }
    }

    ScreenWatch screen;
    if (!screen.Ok()) {
        std::fprintf(stderr, "startup_bench: needs an X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }

    char pattern[] = "/tmp/sorvane-startup-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return 1;
    const fs::path work(made);
    if (!referenceCommit.empty()) {
        referenceProgram = BuildReference(referenceCommit, work);
        if (referenceProgram.empty()) {
            std::fprintf(stderr, "startup_bench: could not build %s\n", referenceCommit.c_str());
            RemoveReference(work);
            fs::remove_all(work);
            return 1;
        }
    }

    std::vector<std::pair<std::string, std::string>> programs = {{"this", program}};
    if (!referenceProgram.empty())
        programs.emplace_back(referenceCommit.empty() ? "reference" : referenceCommit, referenceProgram);

    // Only starts: one small layout in the home, the same for every run.
    if (startOnly)
        sizes = {1000};
    std::map<int, fs::path> layouts;
    for (int size : sizes) {
        layouts[size] = work / ("Bench " + std::to_string(size) + ".qrv");
        WriteBenchLayout(layouts[size], size);
    }

    const std::chrono::milliseconds quiet(quietMs);
    // [program][size] -> samples; the starts of all sizes together.
    std::vector<std::map<int, std::vector<double>>> opens(programs.size());
    std::vector<std::vector<double>> starts(programs.size());
    bool failed = false;
    for (int run = 0; run < runs && !failed; ++run) {
        for (int size : sizes) {
            for (size_t k = 0; k < programs.size(); ++k) {
                // Alternate which program goes first, so drift of the machine falls on both.
                const size_t p = (k + static_cast<size_t>(run)) % programs.size();
                const std::optional<Sample> sample = TimeOneStart(screen, programs[p].second, layouts[size], quiet, startOnly);
                if (!sample) {
                    failed = true;
                    break;
                }
                starts[p].push_back(sample->start);
                opens[p][size].push_back(sample->open);
            }
            if (failed)
                break;
        }
        std::fprintf(stderr, "startup_bench: run %d of %d done\n", run + 1, runs);
    }

    if (!referenceCommit.empty())
        RemoveReference(work);
    std::error_code ignoredError;
    fs::remove_all(work, ignoredError);
    if (failed)
        return 1;

    std::printf("quiet time %d ms; %d runs of each program and size\n", quietMs, runs);
    for (size_t p = 0; p < programs.size(); ++p) {
        const char* name = programs[p].first.c_str();
        PrintFigures(name, "start -> settled window", starts[p]);
        for (int size : startOnly ? std::vector<int>() : sizes)
            PrintFigures(name, "Open -> plan, " + std::to_string(size) + " pieces", opens[p][size]);
    }
    if (programs.size() == 2) {
        std::printf("ratio of medians, this / %s:\n", programs[1].first.c_str());
        std::printf("  start -> settled window        %.2f\n",
                    Summarise(starts[0]).median / Summarise(starts[1]).median);
        for (int size : startOnly ? std::vector<int>() : sizes)
            std::printf("  Open -> plan, %6d pieces      %.2f\n", size,
                        Summarise(opens[0][size]).median / Summarise(opens[1][size]).median);
    }
    return 0;
}
