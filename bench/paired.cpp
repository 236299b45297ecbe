// Times two commands in pairs, back to back and in alternating order, and
// prints the median over the pairs of the first's time over the second's.
// A process of its own, small and started once, so that its own cost stays
// out of what is measured. Usage: bench-paired PAIRS CMD_A... -- CMD_B...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

double runOnce(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Standard error too: a map, or a summary at a terminal, is not what is
    // timed.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e9 +
           static_cast<double>(end.tv_nsec - start.tv_nsec);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PAIRS CMD_A... -- CMD_B...\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    int split = 2;
    while (split < argc && std::strcmp(argv[split], "--") != 0) {
        ++split;
    }
    if (split >= argc - 1 || pairs <= 0) {
        return 2;
    }
    argv[split] = nullptr;
    char** a = argv + 2;
    char** b = argv + split + 1;
    for (int i = 0; i < 20; ++i) {
        runOnce(a);
        runOnce(b);
    }
    std::vector<double> ratios, ta, tb;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        if (i % 2 == 0) {
            x = runOnce(a);
            y = runOnce(b);
        } else {
            y = runOnce(b);
            x = runOnce(a);
        }
        ta.push_back(x);
        tb.push_back(y);
        ratios.push_back(x / y);
    }
    std::printf("%.3f %.3f %.3f\n", median(ratios), median(ta) / 1e6, median(tb) / 1e6);
    return 0;
}
