// The velto tool against the library's own loop: `velto measure Halvo_1 -n
// 1000 --format cgats` (to standard output, and with -o into a new file;
// and `--reference std.cgats --tolerance 1 -o f.cgats`, every row with its
// differences and verdict) beside velto_loop, a C program that takes the same 1000 readings of a
// simulated Halvo_1 with the library (all as processes: each loads the
// library, connects, calibrates or loads its state, and measures), and a
// one-reading run of velto. The end of the output compares them with their
// targets, timed in alternating rounds (the medians of 21): velto within
// 1.5 times the loop, one reading under 50 ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string g_folder;  // state and output of the runs

// Runs a program to its end, its output to /dev/null; the wall time in
// seconds, or a negative time after a failure (an exit status above
// `passing`: 1 is a run with readings out of tolerance).
double Seconds(std::vector<std::string> args, int passing = 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) <= passing ? s : -1;
}

std::vector<std::string> Loop() { return {VELTO_LOOP_PATH, "Halvo_1", "1000"}; }
// To standard output, or into a new file (one that is not there yet: a
// file overwritten costs the file system a flush of the old one's data).
std::vector<std::string> Velto(int count, bool file) {
    std::vector<std::string> args = {VELTO_TOOL_PATH, "--state", g_folder + "/state", "measure", "Halvo_1", "-n",
                                     std::to_string(count), "--format", "cgats"};
    if (file) {
        static int run = 0;
        const std::string path = g_folder + "/series" + std::to_string(run % 2) + ".cgats";
        ++run;
        std::filesystem::remove(path);
        args.insert(args.end(), {"-o", path});
    }
    return args;
}

// The 1000 readings against a standard with a tolerance, into a new file.
std::vector<std::string> VeltoAgainstReference() {
    std::vector<std::string> args = Velto(1000, true);
    // (The format by -o's extension, .cgats.)
    const auto format = std::find(args.begin(), args.end(), "--format");
    args.erase(format, format + 2);
    args.insert(args.end(), {"--reference", g_folder + "/std.cgats", "--tolerance", "1"});
    return args;
}

template <class Args>
void Timed(benchmark::State& state, Args args, int passing = 0) {
    for (auto _ : state) {
        const double s = Seconds(args(), passing);
        if (s < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(s);
    }
}

void LibraryLoop1000(benchmark::State& state) { Timed(state, [] { return Loop(); }); }
void VeltoMeasure1000(benchmark::State& state) { Timed(state, [] { return Velto(1000, false); }); }
void VeltoMeasure1000IntoAFile(benchmark::State& state) { Timed(state, [] { return Velto(1000, true); }); }
void VeltoMeasure1(benchmark::State& state) { Timed(state, [] { return Velto(1, true); }); }
void VeltoMeasure1000AgainstAReference(benchmark::State& state) { Timed(state, VeltoAgainstReference, 1); }
BENCHMARK(LibraryLoop1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VeltoMeasure1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VeltoMeasure1000IntoAFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VeltoMeasure1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VeltoMeasure1000AgainstAReference)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velto_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    g_folder = pattern;
    if (Seconds({VELTO_TOOL_PATH, "--state", g_folder + "/state", "calibrate", "Halvo_1"}) < 0) {
        std::fprintf(stderr, "velto calibrate Halvo_1 failed\n");
        return 1;
    }
    if (Seconds({VELTO_TOOL_PATH, "--state", g_folder + "/state", "measure", "Halvo_1", "--name", "std", "-o",
                 g_folder + "/std.cgats"}) < 0) {
        std::fprintf(stderr, "velto measure Halvo_1 -o std.cgats failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The comparison: the medians of alternating rounds, so that a change of
    // the machine's load meets all four alike.
    std::vector<double> loops, veltos, files, ones, checked;
    bool failed = false;
    for (int round = 0; round < 21; ++round) {
        loops.push_back(Seconds(Loop()));
        veltos.push_back(Seconds(Velto(1000, false)));
        files.push_back(Seconds(Velto(1000, true)));
        ones.push_back(Seconds(Velto(1, true)));
        checked.push_back(Seconds(VeltoAgainstReference(), 1));
        failed = failed || loops.back() < 0 || veltos.back() < 0 || files.back() < 0 || ones.back() < 0 ||
                 checked.back() < 0;
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double loop = median(loops), velto = median(veltos), file = median(files), one = median(ones),
                 check = median(checked);
    std::filesystem::remove_all(g_folder);
    if (failed) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("the library's own loop of 1000 readings (velto_loop): %.2f ms\n", loop * 1e3);
    std::printf("velto measure Halvo_1 -n 1000 --format cgats: %.2f ms, %.2f times the loop (target: at most 1.5)\n",
                velto * 1e3, velto / loop);
    std::printf("the same with -o FILE: %.2f ms, %.2f times the loop\n", file * 1e3, file / loop);
    std::printf("velto measure Halvo_1, one reading: %.2f ms (target: under 50 ms)\n", one * 1e3);
    std::printf("velto measure Halvo_1 -n 1000 --reference std.cgats --tolerance 1 -o f.cgats: %.2f ms, %.2f times the "
                "loop (target: at most 1.5)\n",
                check * 1e3, check / loop);
    return 0;
}
