// Runs start-up programs in turn, many times each, and compares the first with each of the others
// (its baselines): the time from starting the process to its first window becoming active, and
// the process's peak memory (max RSS).
//
//   startup_runner [--runs N] [--warmup N] [--log FILE] [--samples FILE] PROGRAM BASELINE...
//
// Each program prints "active <CLOCK_MONOTONIC ns> <window> <w>x<h>" once its window is active
// (see startup_probe.h); the runner reads the same clock just before it spawns the process and
// takes the peak memory from wait4(). They take turns, and the order rotates every round, so that
// drift of the machine (caches, other load) falls on all alike. Warm-up rounds are not counted.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(30);

struct Sample {
    double activeMs = 0; // process start to first window active
    double exitMs = 0;   // process start to process end
    long maxRssKib = 0;  // peak resident set
    std::string window;  // the window that became active, with its size
};

struct Program {
    std::string path;
    std::string name;
    std::vector<Sample> samples;
};

std::string baseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One run of the program; nothing when it failed, with the reason on standard error.
std::optional<Sample> runOnce(const Program& program, const std::string& logPath)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};

    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawnError =
        posix_spawn(&pid, program.path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawnError != 0) {
        close(fds[0]);
        std::fprintf(stderr, "%s: cannot start: %s\n", program.name.c_str(),
                     std::strerror(spawnError));
        return std::nullopt;
    }

    // The program's output until it ends (end of file) or the time is up.
    std::string output;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(started + kTimeout -
                                                                                Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd pfd{fds[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (timedOut)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto ended = Clock::now();

    if (timedOut) {
        std::fprintf(stderr, "%s: no active window within %lld s\n", program.name.c_str(),
                     static_cast<long long>(kTimeout.count()));
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: ended abnormally (status %d)\n", program.name.c_str(), status);
        return std::nullopt;
    }
    std::istringstream lines(output);
    std::string word, window, size;
    long long activeNs = 0;
    if (!(lines >> word >> activeNs >> window >> size) || word != "active") {
        std::fprintf(stderr, "%s: no activation reported\n", program.name.c_str());
        return std::nullopt;
    }
    const double startedNs =
        std::chrono::duration<double, std::nano>(started.time_since_epoch()).count();
    Sample sample;
    sample.activeMs = (static_cast<double>(activeNs) - startedNs) / 1e6;
    sample.exitMs = std::chrono::duration<double, std::milli>(ended - started).count();
    sample.maxRssKib = usage.ru_maxrss;
    sample.window = window + " " + size;
    return sample;
}

// The value at fraction q of the sorted values, interpolated between neighbours.
double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] +
           (position - static_cast<double>(below)) * (values[above] - values[below]);
}

template <typename Field> std::vector<double> column(const Program& program, Field field)
{
    std::vector<double> values;
    for (const Sample& s : program.samples)
        values.push_back(field(s));
    return values;
}

struct Summary {
    double q1, median, q3;
};

Summary summarise(const std::vector<double>& values)
{
    return {quantile(values, 0.25), quantile(values, 0.5), quantile(values, 0.75)};
}

int usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--warmup N] [--log FILE] [--samples FILE] PROGRAM "
                 "BASELINE...\n",
                 self);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 30, warmup = 3;
    std::string logPath = "/dev/null", samplesPath;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue)
            runs = std::atoi(argv[++i]);
        else if (arg == "--warmup" && hasValue)
            warmup = std::atoi(argv[++i]);
        else if (arg == "--log" && hasValue)
            logPath = argv[++i];
        else if (arg == "--samples" && hasValue)
            samplesPath = argv[++i];
        else if (!arg.starts_with("--"))
            paths.push_back(arg);
        else
            return usage(argv[0]);
    }
    if (paths.size() < 2 || runs < 1 || warmup < 0)
        return usage(argv[0]);

    const std::size_t count = paths.size();
    std::vector<Program> programs(count);
    for (std::size_t p = 0; p < count; ++p)
        programs[p] = {paths[p], baseName(paths[p]), {}};

    for (int round = 0; round < warmup + runs; ++round) {
        for (std::size_t k = 0; k < count; ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % count];
            const auto sample = runOnce(program, logPath);
            if (!sample)
                return 1;
            if (round >= warmup)
                program.samples.push_back(*sample);
        }
    }

    if (!samplesPath.empty()) {
        if (FILE* out = std::fopen(samplesPath.c_str(), "w")) {
            std::fprintf(out, "program,run,active_ms,exit_ms,max_rss_kib\n");
            for (const Program& program : programs)
                for (std::size_t i = 0; i < program.samples.size(); ++i)
                    std::fprintf(out, "%s,%zu,%.3f,%.3f,%ld\n", program.name.c_str(), i + 1,
                                 program.samples[i].activeMs, program.samples[i].exitMs,
                                 program.samples[i].maxRssKib);
            std::fclose(out);
        }
    }

    std::printf("%d runs of each, taking turns, after %d warm-up round(s)\n\n", runs, warmup);
    std::printf("%-16s %-20s %26s %10s %26s\n", "program", "active window",
                "to active, ms: median [IQR]", "exit, ms", "max RSS, MiB: median [IQR]");
    std::vector<Summary> times, memories;
    for (const Program& program : programs) {
        const Summary time = summarise(column(program, [](const Sample& s) { return s.activeMs; }));
        const Summary exit = summarise(column(program, [](const Sample& s) { return s.exitMs; }));
        const Summary rss = summarise(column(
            program, [](const Sample& s) { return static_cast<double>(s.maxRssKib) / 1024; }));
        times.push_back(time);
        memories.push_back(rss);
        std::printf("%-16s %-20s %8.1f [%6.1f .. %6.1f] %10.1f %8.1f [%6.1f .. %6.1f]\n",
                    program.name.c_str(), program.samples.front().window.c_str(), time.median,
                    time.q1, time.q3, exit.median, rss.median, rss.q1, rss.q3);
    }
    std::printf("\n");
    for (std::size_t p = 1; p < count; ++p)
        std::printf("ratio of medians, %s / %s: time %.3f, max RSS %.3f\n",
                    programs[0].name.c_str(), programs[p].name.c_str(),
                    times[0].median / times[p].median, memories[0].median / memories[p].median);
    return 0;
}
