// Start-up of whole processes under an X server: the time from launch until the program's
// window is mapped (the X MapNotify, seen as it happens), until its first picture is on screen
// (the program says "painted" on stdout), until the first guide page is shown or has loaded
// (it says "loaded"; a window without a page says it with its first picture), and the peak
// resident memory of the program and, separately, of the processes it started. Each program
// runs several times, in turns, and the medians are compared: the planner against the
// baselines it has always been compared with, and against the floors beneath them, an empty
// window, a text browser and a bare browser drawing as the planner's does, so that no ratio
// looks better than it is.
//
//   startbench RUNS planner bare-window bench-planner bare-browser floor-window
//              floor-textbrowser floor-browser
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What one run of one program yields. Times are in milliseconds from just before the fork, and -1
// means the event was not seen; memory is in KiB, where 0 also stands for a process that could not
// be read.
struct Sample {
    double mapMs = -1;
    double loadMs = -1;
    double pictureMs = -1;
    long ownKbAtMap = 0; // peak resident memory of the program when its window was mapped
    long ownKbAtEnd = 0; // ... when the run ended (after the page, when there is one)
    long helpersKb = 0;  // the sum of its helper processes' peaks
    int helpers = 0;
    int maps = 0;   // how many times a window of the program was mapped
    long pssKb = 0; // proportional set size of the program and its helpers, at the end
};

// The proportional set size counts shared libraries once across the processes that map them.
long pssKbOf(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    // The colon in the prefix matters: the file also has lines such as "Pss_Anon:". For "Pss:
    // 5120 kB", stol skips the blanks and stops at the unit, giving 5120.
    while (std::getline(rollup, line))
        if (line.rfind("Pss:", 0) == 0)
            return std::stol(line.substr(4));
    return 0;
}

// VmHWM is the highest resident set so far, so the figure depends on when it is read. A process
// that is gone gives 0.
long peakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold blanks and parentheses, so the
    // fields are counted from the last one. From "42 (a) b) S 7 ..." the rest is "S 7 ...", and
    // the parent is 7.
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(all.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// Takes one snapshot of every process's parent, then climbs from each process towards the root.
// The root itself is not in the result, since each climb begins at the parent.
std::vector<pid_t> descendants(pid_t root) {
    std::map<pid_t, pid_t> parent;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            // Entries of /proc that are not processes have names that atoi turns into 0, and are
            // skipped.
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid > 0)
                parent[pid] = parentOf(pid);
        }
        closedir(proc);
    }
    std::vector<pid_t> found;
    for (const auto &[pid, up] : parent) {
        // The count is asked first because indexing a missing key would insert it into the map
        // being iterated. A parent that is not in the snapshot ends the climb with 0.
        for (pid_t p = up; p > 1; p = parent.count(p) ? parent[p] : 0)
            if (p == root) {
                found.push_back(pid);
                break;
            }
    }
    return found;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the program once with the given environment variables set (NAME=value).
Sample runOnce(const std::string &program, bool waitForPage,
               const std::vector<std::string> &environment = {}) {
    Sample sample;
    // A virtual server that has only just started may refuse the first connections.
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    // Up to 50 more tries, 100 ms apart, so about five seconds. A failed connection must still be
    // disconnected, as xcb allocates an object for it.
    for (int tries = 0; xcb_connection_has_error(x) && tries < 50; ++tries) {
        xcb_disconnect(x);
        usleep(100 * 1000);
        x = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startbench: no X display (error %d)\n", xcb_connection_has_error(x));
        std::exit(2);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Substructure events on the root window report the mapping of its direct children, whichever
    // client made them, so the program under test needs no change for this.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // Asking for a reply forces a round trip: once it is back, the server has handled the event
    // mask above. Without it a fast program could map its window before the events were selected.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    int out[2];
    if (pipe(out) != 0)
        std::exit(2);
    // The clock starts before the fork, so process creation, loading and linking all count as
    // start-up.
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's standard output becomes the pipe, which is how its "painted" and "loaded"
        // reach the loop below. The two original descriptors are then not needed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // putenv keeps the pointer instead of a copy, so the strings must live until execl
        // replaces the process. Being done in the child, the change does not reach later runs.
        for (const std::string &variable : environment)
            putenv(const_cast<char *>(variable.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and the buffered
        // output copied from the parent, which would otherwise be written twice.
        _exit(127);
    }
    close(out[1]);

    std::string text;
    const double limitMs = 60000;
    while (since(start) < limitMs) {
        // The window must be mapped, and the page is waited for only on request. "painted" is not
        // waited for, so pictureMs can still be -1 when the loop ends.
        const bool done = sample.mapMs >= 0 && (!waitForPage || sample.loadMs >= 0);
        if (done)
            break;
        pollfd fds[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {out[0], POLLIN, 0}};
        // An event or output wakes the poll at once, so the 50 ms do not coarsen the times; they
        // only bound how late the conditions are checked again.
        poll(fds, 2, 50);
        // Empties the queue each time, because xcb may read several events at once and the
        // descriptor would not signal again for those already read.
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            // The top bit marks events sent by another client; masking it off leaves the event's
            // type.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // Override-redirect windows, such as menus and tooltips, are not main windows and
                // are left out.
                if (!map->override_redirect) {
                    ++sample.maps;
                    // Only the first map sets the time and the memory at that moment; later ones
                    // only raise the count.
                    if (sample.mapMs < 0) {
                        sample.mapMs = since(start);
                        sample.ownKbAtMap = peakKb(child);
                    }
                }
            }
            std::free(event);
        }
        if (fds[1].revents & POLLIN) {
            char buffer[256];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            // The output is gathered across reads, so a word split as "pain" and "ted" is still
            // found. Its time is that of the read which completed it.
            if (n > 0)
                text.append(buffer, static_cast<std::size_t>(n));
            if (sample.pictureMs < 0 && text.find("painted") != std::string::npos)
                sample.pictureMs = since(start);
            if (sample.loadMs < 0 && text.find("loaded") != std::string::npos)
                sample.loadMs = since(start);
        }
    }
    // Late maps (a window made anew) still count.
    usleep(200 * 1000);
    while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
            ++sample.maps;
        std::free(event);
    }
    // All memory figures are taken while the processes still run, since their /proc entries lose
    // them at exit.
    sample.ownKbAtEnd = peakKb(child);
    // The helpers must be listed before the program is stopped: once it dies they get another
    // parent, and the climb from them no longer meets it.
    const std::vector<pid_t> helpers = descendants(child);
    sample.helpers = static_cast<int>(helpers.size());
    sample.pssKb = pssKbOf(child);
    for (pid_t helper : helpers) {
        // This sum counts a page shared by several helpers once for each, and their peaks need not
        // fall together. The proportional sizes beside it can be added without counting shared
        // pages twice.
        sample.helpersKb += peakKb(helper);
        sample.pssKb += pssKbOf(helper);
    }

    kill(child, SIGTERM);
    // waitpid gives 0 while the program still runs, so it has about five seconds to end by itself
    // after SIGTERM before it is killed.
    for (int i = 0; i < 50 && waitpid(child, nullptr, WNOHANG) == 0; ++i)
        usleep(100 * 1000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (pid_t helper : helpers)
        kill(helper, SIGKILL);
    close(out[0]);
    xcb_disconnect(x);
    return sample;
}

// An even count gives the mean of the two middle values: 1, 2, 3 and 10 give 2.5. No samples give
// 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Picks one figure from each sample through field and converts it, so integer counts work too.
// Nothing is filtered: a -1 from a run that missed its event enters the median like any other
// value.
template <typename F> double medianOf(const std::vector<Sample> &samples, F field) {
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(static_cast<double>(field(s)));
    return median(values);
}

// Prints value over baseline, and judges it only when a goal above 0 is given: 208 against 200 is
// 1.040 and meets a goal of 1.05. A baseline that is not positive prints a ratio of 0.
void ratio(const char *what, double value, double baseline, double goal = 0) {
    const double r = baseline > 0 ? value / baseline : 0;
    std::printf("  %-58s %8.1f vs %8.1f  ratio %.3f", what, value, baseline, r);
    if (goal > 0)
        std::printf("  (goal %.2f: %s)", goal, r <= goal ? "met" : "NOT met");
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[]) {
    // The program's own name, RUNS and seven programs make nine; the order of the programs is
    // fixed.
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: %s RUNS planner bare-window bench-planner bare-browser\n"
                     "          floor-window floor-textbrowser floor-browser\n"
                     "  with PLANWICK_BENCH_EMPTY_CONFIG, an empty settings folder, and\n"
                     "  optionally PLANWICK_BENCH_WEB_CONFIG (settings with a web guide)\n"
                     "  and PLANWICK_BENCH_WEB_PAGE (the page that guide opens with)\n",
                     argv[0]);
        return 2;
    }
    // Text that is not a number counts as 0 and is raised to one run.
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string planner = argv[2], bareWindow = argv[3], benchPlanner = argv[4],
                      bareBrowser = argv[5], floorWindow = argv[6], floorText = argv[7],
                      floorBrowser = argv[8];
    const char *emptyConfig = std::getenv("PLANWICK_BENCH_EMPTY_CONFIG");
    const char *webConfig = std::getenv("PLANWICK_BENCH_WEB_CONFIG");
    const char *webPage = std::getenv("PLANWICK_BENCH_WEB_PAGE");
    // Points the planner's settings folder away from the user's own, so that personal settings do
    // not change the start-up being measured.
    const std::vector<std::string> builtIn{std::string("XDG_CONFIG_HOME=") +
                                           (emptyConfig ? emptyConfig : "/nonexistent")};
    // The web runs need both variables; with either one unset they are left out, here and in the
    // tables below.
    const bool web = webConfig && webPage;
    const std::vector<std::string> webPlanner{std::string("XDG_CONFIG_HOME=") +
                                              (webConfig ? webConfig : "")};
    const std::vector<std::string> webBrowser{std::string("PLANWICK_BENCH_PAGE=") +
                                              (webPage ? webPage : "")};

    std::vector<Sample> plannerMap, bareMap, plannerPage, barePage, emptyWindow, textWindow;
    std::vector<Sample> webPlannerPage, webBarePage, webFloorPage;
    // Warm the file cache so the first run is not the odd one out.
    runOnce(bareWindow, true);
    // The samples of these warming runs are dropped.
    runOnce(floorWindow, true);
    runOnce(floorText, true);
    runOnce(benchPlanner, true, builtIn);
    runOnce(bareBrowser, true);
    runOnce(floorBrowser, true);
    // The programs take turns within each round, so a machine that slows down or speeds up over
    // the session affects them alike instead of favouring one.
    for (int i = 0; i < runs; ++i) {
        // This run ends once the window is mapped, so its samples serve only the mapping time and
        // the memory at that moment. The picture and page figures come from the benchPlanner runs.
        plannerMap.push_back(runOnce(planner, false, builtIn));
        bareMap.push_back(runOnce(bareWindow, true));
        emptyWindow.push_back(runOnce(floorWindow, true));
        plannerPage.push_back(runOnce(benchPlanner, true, builtIn));
        textWindow.push_back(runOnce(floorText, true));
        barePage.push_back(runOnce(bareBrowser, true));
        std::printf("run %d: mapped %.1f / %.1f / %.1f ms (planner / bare window / empty window), "
                    "built-in page %.1f / %.1f ms (planner / text browser)",
                    i + 1, plannerMap.back().mapMs, bareMap.back().mapMs, emptyWindow.back().mapMs,
                    plannerPage.back().loadMs, textWindow.back().loadMs);
        // The floor browser and the bare browser get the page through their environment, while the
        // planner opens the one named in its settings.
        if (web) {
            webPlannerPage.push_back(runOnce(benchPlanner, true, webPlanner));
            webFloorPage.push_back(runOnce(floorBrowser, true, webBrowser));
            webBarePage.push_back(runOnce(bareBrowser, true, webBrowser));
            std::printf(", web page %.1f / %.1f / %.1f ms (planner / floor / bare browser)",
                        webPlannerPage.back().loadMs, webFloorPage.back().loadMs,
                        webBarePage.back().loadMs);
        }
        std::printf("\n");
        // Shows each round's line at once, even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }

    // These pick the figure that medianOf compares; the memory ones turn KiB into MiB on the way.
    auto map = [](const Sample &s) { return s.mapMs; };
    auto load = [](const Sample &s) { return s.loadMs; };
    auto picture = [](const Sample &s) { return s.pictureMs; };
    auto ownAtMap = [](const Sample &s) { return static_cast<double>(s.ownKbAtMap) / 1024.0; };
    auto pss = [](const Sample &s) { return static_cast<double>(s.pssKb) / 1024.0; };
    auto helpers = [](const Sample &s) { return static_cast<double>(s.helpersKb) / 1024.0; };
    auto count = [](const Sample &s) { return s.helpers; };
    auto maps = [](const Sample &s) { return s.maps; };

    std::printf("\nmedians of %d runs, in ms and MiB\n", runs);
    std::printf("the window, against the bare window (the planner's window, no guide) and an "
                "empty Qt window:\n");
    // The goal lets the planner's window take at most 5% longer to map than the bare one.
    ratio("window mapped, vs the bare window", medianOf(plannerMap, map), medianOf(bareMap, map),
          1.05);
    ratio("window mapped, vs an empty window", medianOf(plannerMap, map),
          medianOf(emptyWindow, map));
    // Taken from plannerPage, as the plannerMap runs may stop before any picture is reported.
    ratio("first picture, vs the bare window", medianOf(plannerPage, picture),
          medianOf(bareMap, picture), 1.10);
    ratio("first picture, vs an empty window", medianOf(plannerPage, picture),
          medianOf(emptyWindow, picture));
    ratio("  (the bare window's, vs an empty window's)", medianOf(bareMap, picture),
          medianOf(emptyWindow, picture));
    // Read at the first map, before a page can add to it, and for the program alone without its
    // helpers.
    ratio("own peak memory before the page, vs the bare window", medianOf(plannerMap, ownAtMap),
          medianOf(bareMap, ownAtMap), 1.10);
    ratio("own peak memory before the page, vs an empty window", medianOf(plannerMap, ownAtMap),
          medianOf(emptyWindow, ownAtMap));

    std::printf("built-in guide (the light view):\n");
    // The bare window has no page and says "loaded" with its first picture, so its load time is
    // the picture's.
    ratio("first page shown, vs the bare window's picture", medianOf(plannerPage, load),
          medianOf(bareMap, load), 1.10);
    ratio("first page shown, vs a text browser's page", medianOf(plannerPage, load),
          medianOf(textWindow, load));
    // Shows how much of the page's cost lies in the text browser itself, as a measure for the two
    // ratios above.
    ratio("  (the text browser's page, vs an empty window's)", medianOf(textWindow, load),
          medianOf(emptyWindow, picture));
    // The figure is the sum over the program and its helpers at the end of the run, so work moved
    // into a helper process still counts.
    ratio("PSS of the process tree with the page, vs the bare window", medianOf(plannerPage, pss),
          medianOf(bareMap, pss), 1.25);
    ratio("PSS of the process tree with the page, vs a text browser", medianOf(plannerPage, pss),
          medianOf(textWindow, pss));
    ratio("PSS ..., vs an empty window", medianOf(plannerPage, pss), medianOf(emptyWindow, pss));
    std::printf("  %-58s %8.0f (bare browser %.0f)\n", "helper processes with the page",
                medianOf(plannerPage, count), medianOf(barePage, count));
    std::printf("  %-58s %8.1f MiB PSS\n", "for scale: a bare browser, the same page",
                medianOf(barePage, pss));
    if (web) {
        std::printf("web guide (the browser), against a bare browser drawing as the planner's "
                    "(floor) and on Qt Quick's OpenGL back-end (bare):\n");
        ratio("first picture, vs the bare window", medianOf(webPlannerPage, picture),
              medianOf(bareMap, picture), 1.10);
        ratio("first picture, vs an empty window", medianOf(webPlannerPage, picture),
              medianOf(emptyWindow, picture));
        ratio("first picture, vs the floor browser's", medianOf(webPlannerPage, picture),
              medianOf(webFloorPage, picture));
        // Only the page's time differs from the ratios above: it ends at "loaded", which the
        // planner says here when the browser reports its page loaded.
        ratio("first page loaded, vs the floor browser", medianOf(webPlannerPage, load),
              medianOf(webFloorPage, load), 1.10);
        ratio("first page loaded, vs the bare browser", medianOf(webPlannerPage, load),
              medianOf(webBarePage, load), 1.10);
        ratio("PSS of the process tree with the page, vs the floor", medianOf(webPlannerPage, pss),
              medianOf(webFloorPage, pss), 1.10);
        ratio("PSS of the process tree with the page, vs the bare", medianOf(webPlannerPage, pss),
              medianOf(webBarePage, pss), 1.10);
        // Peaks of the helpers only, without the program's own memory, followed by the median
        // number of helpers for each of the three.
        std::printf("  %-58s %8.1f MiB in %.0f processes (floor %.1f in %.0f, bare %.1f in %.0f)\n",
                    "browser helpers' peak memory", medianOf(webPlannerPage, helpers),
                    medianOf(webPlannerPage, count), medianOf(webFloorPage, helpers),
                    medianOf(webFloorPage, count), medianOf(webBarePage, helpers),
                    medianOf(webBarePage, count));
    }
    // A median above 1 means that a run mapped more than one window, or the same one again, within
    // the run or the 200 ms after it.
    std::printf("windows mapped per run: planner %.0f, bare window %.0f, empty window %.0f, text "
                "browser %.0f",
                medianOf(plannerPage, maps), medianOf(bareMap, maps), medianOf(emptyWindow, maps),
                medianOf(textWindow, maps));
    if (web)
        std::printf(", web planner %.0f, floor browser %.0f, bare browser %.0f",
                    medianOf(webPlannerPage, maps), medianOf(webFloorPage, maps),
                    medianOf(webBarePage, maps));
    std::printf("\n");
    return 0;
}
