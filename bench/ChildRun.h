// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A measuring child of a bench: a program run in a process of its own, so that its peak resident
// size and CPU time are its alone.
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvil_bench {

struct CChild {
    double ms = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    std::string out;
    int status = -1;
};

// User and system time of a finished process, in milliseconds.
inline double CpuMs(const rusage& usage) {
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs `args` (the program first) with its standard output captured in `out`, or thrown away
// without `keepOutput`, measuring its wall time, CPU time and peak resident size.
inline CChild RunChild(std::vector<std::string> args, bool keepOutput) {
    CChild child;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return child;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(keepOutput ? pipeFds[1] : open("/dev/null", O_WRONLY), STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        child.out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    child.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    child.cpuMs = CpuMs(usage);
    child.peakMiB = usage.ru_maxrss / 1024.0;
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

}  // namespace kvil_bench
