// Starts and exits: what any process of this build costs, for comparison.
#include <cstdio>

int main() {
    return std::fflush(stdout);
}
