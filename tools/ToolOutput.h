#pragma once
// What a tool writes to its standard output when run with a command line (redirections
// included), and its exit status, for the tools' tests.
#include <cstdio>
#include <string>
#include <sys/wait.h>

inline std::string ToolOutput(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return output;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int code = pclose(pipe);
    if (status)
        *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return output;
}
