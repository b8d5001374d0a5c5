// The game's own command run as a user runs it: its wall time, the largest the process ever was,
// its exit code and what it printed.
#pragma once

#include <chrono>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pamuri::bench {

struct Spawned {
    double seconds = 0, peakMb = 0;
    int exitCode = -1;
    std::string out;  // its standard output
};

// Runs build/pamuri with args and waits for it.
inline Spawned spawnPamuri(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::vector<char*> argv{const_cast<char*>("pamuri")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execv(PAMURI_BINARY_DIR "/pamuri", argv.data());
        _exit(127);
    }
    close(out[1]);
    Spawned s;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) s.out.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

}  // namespace pamuri::bench
