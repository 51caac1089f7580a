// Runs one command and prints, on one line, its wall time in seconds, its peak resident memory in
// KiB, its exit code and its processor time in seconds (user and system together).
//
//   rss_bench_measure [--stdin FILE] [--output FILE] -- COMMAND ARGUMENTS...

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the file and moves it onto the target descriptor by dup2, then closes the original, since
// the target now holds its own copy. The mode 0644 only matters when the flags include O_CREAT. It
// is only called in the child before exec, so a failure there ends the child rather than this
// program.
bool Redirect(const char* path, int flags, int target) {
    const int fd = open(path, flags, 0644);
    if (fd < 0 || dup2(fd, target) < 0) {
        return false;
    }
    close(fd);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* input = nullptr;
    const char* output = "/dev/null";
    int first = 1;
    // Options come in pairs of flag and value, stepped by two until "--"; an unknown flag is
    // skipped along with its value, and a flag with no value left ends the loop. For "--output o
    // -- ls", first goes from 1 to 3, where "--" stops it.
    for (; first < argc && std::strcmp(argv[first], "--") != 0; first += 2) {
        if (first + 1 >= argc) {
            break;
        }
        if (std::strcmp(argv[first], "--stdin") == 0) {
            input = argv[first + 1];
        } else if (std::strcmp(argv[first], "--output") == 0) {
            output = argv[first + 1];
        }
    }
    // At least one word must follow "--"; without any "--", first reaches argc and the usage line
    // is printed.
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--stdin FILE] [--output FILE] -- COMMAND ARGUMENTS...\n", argv[0]);
        return 2;
    }
    // execvp needs the argument array ended by a null pointer.
    std::vector<char*> command(argv + first + 1, argv + argc);
    command.push_back(nullptr);

    // The clock starts before fork, so the wall time includes fork and exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Standard error joins standard output, which defaults to /dev/null. Exit 126 marks a
        // failed redirection and 127 an execvp that returned, as shells do.
        if ((input != nullptr && !Redirect(input, O_RDONLY, STDIN_FILENO)) ||
            !Redirect(output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO) ||
            dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
            _exit(126);
        }
        execvp(command[0], command.data());
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    // A killed child reports 128 plus its signal, so SIGKILL (9) gives 137.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    // wait4 gives the usage of this one child only; ru_maxrss is in KiB on Linux.
    std::printf("%.6f %ld %d %.6f\n", wall.count(), usage.ru_maxrss, code,
                seconds(usage.ru_utime) + seconds(usage.ru_stime));
    return 0;
}
