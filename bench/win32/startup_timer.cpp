// SPDX-License-Identifier: GPL-3.0-or-later
// Times, inside Wine, each program from its start until it has painted its
// window and waits for input, several rounds with the programs taking turns,
// so that both meet the same machine. Each is closed as a user would close it
// (WM_CLOSE) before the next starts. Prints each program's median and the
// ratio of the first to the second.
// Usage: startup_timer ROUNDS PROGRAM.exe BARE.exe

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findShown(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from the start of the process to its first wait for input,
// which comes once the window has been shown and painted; -1 if it failed.
double startOnce(const char* program)
{
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::string command = std::string("\"") + program + "\"";
    QueryPerformanceCounter(&begin);
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return -1;
    const DWORD idle = WaitForInputIdle(started.hProcess, 30000);
    QueryPerformanceCounter(&end);
    Search search{started.dwProcessId, nullptr};
    for (int attempt = 0; attempt < 200 && !search.window; ++attempt) {
        EnumWindows(findShown, reinterpret_cast<LPARAM>(&search));
        if (!search.window)
            Sleep(10);
    }
    if (search.window)
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    if (idle != 0 || !search.window)
        return -1;
    return 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_timer ROUNDS PROGRAM.exe BARE.exe\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    // One start of each first, unmeasured: the first start of any program in
    // a prefix loads Wine's own DLLs from disk.
    startOnce(argv[2]);
    startOnce(argv[3]);
    std::vector<double> program, bare;
    for (int round = 0; round < rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        const double first = startOnce(programFirst ? argv[2] : argv[3]);
        const double second = startOnce(programFirst ? argv[3] : argv[2]);
        if (first < 0 || second < 0) {
            std::fprintf(stderr, "startup_timer: a program did not show its window\n");
            return 1;
        }
        (programFirst ? program : bare).push_back(first);
        (programFirst ? bare : program).push_back(second);
    }
    const double programMedian = median(program);
    const double bareMedian = median(bare);
    std::printf("start to first paint, median of %d starts each:\n", rounds);
    std::printf("  the program      %8.1f ms\n", programMedian);
    std::printf("  the bare window  %8.1f ms\n", bareMedian);
    std::printf("  ratio            %8.3f (target at most 1.10)\n", programMedian / bareMedian);
    return 0;
}
