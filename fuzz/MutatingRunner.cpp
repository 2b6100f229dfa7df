// Runs a fuzz target where the compiler has no libFuzzer (the tests' own
// build): every seed once, then, for a fixed time, inputs made from the seeds
// by small random changes (bits and bytes changed, runs inserted, removed or
// repeated, numbers at their limits, dictionary words, two inputs spliced).
// One program holds every target (each built with its entry points renamed,
// see fuzz/CMakeLists.txt); the first argument names the one to run:
//   fuzz_runs <target> [flags] [seeds...]
// It takes libFuzzer's flags, so that one command line serves both:
//   -max_total_time=S  seconds of changed inputs after the seeds (default 10)
//   -max_len=N         the longest input made (default 65536)
//   -seed=K            the random sequence (default 1: a run can be repeated)
//   -timeout=S         an input that runs longer is a finding (default 10)
//   -dict=FILE         words in libFuzzer's dictionary form ("word" per line)
// The other arguments are seed files or folders of them. An input that
// crashes, trips a sanitizer or runs past the timeout is written to
// fuzz-finding-<target>-<hash> in the working folder, and its name printed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "FuzzTargets.h"

#if defined(__SANITIZE_ADDRESS__)
// An allocation too large for the machine fails as it would without the
// sanitizer (the readers catch std::bad_alloc and say so), and the process
// stops at 3 GB of memory: a reader that takes more is a finding.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=2048:hard_rss_limit_mb=3072:"
           "alloc_dealloc_mismatch=0";
}

// Memory the system libraries keep for the life of the process: fontconfig's
// caches of the first font lookup, the thread-local blocks of the watchdog.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:allocate_dtv\n";
}
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Options
{
    double seconds = 10;
    size_t maxLength = 65536;
    uint64_t seed = 1;
    double timeout = 10;
    std::vector<Bytes> dictionary;
    std::vector<fs::path> seedPaths;
};

// The input being run, for the finding's file; kept past the end of main
// (a leak found at exit reports after the globals are gone).
std::mutex g_current;
Bytes& g_input = *new Bytes;
std::string& g_target = *new std::string("target");
int (*g_pTestOneInput)(const uint8_t*, size_t) = nullptr;
std::atomic<int64_t> g_startedAt{0}; // steady-clock milliseconds, 0 between inputs

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WriteFinding(const char* why)
{
    // No lock: called while the process dies, perhaps inside a locked run.
    const uint64_t hash = std::hash<std::string>()(std::string(g_input.begin(), g_input.end()));
    char name[256];
    std::snprintf(name, sizeof name, "fuzz-finding-%s-%016llx", g_target.c_str(),
                  static_cast<unsigned long long>(hash));
    if (FILE* out = std::fopen(name, "wb")) {
        std::fwrite(g_input.data(), 1, g_input.size(), out);
        std::fclose(out);
        std::fprintf(stderr, "%s: the input (%zu bytes) is in %s/%s\n", why, g_input.size(),
                     fs::current_path().c_str(), name);
    }
}

void OnDeath()
{
    if (g_startedAt)
        WriteFinding("the target died");
    else
        std::fprintf(stderr, "the target died between inputs (a leak found at exit is the sum of every input's: "
                             "run the seeds and findings one at a time to find it)\n");
}

void OnSignal(int signal)
{
    WriteFinding(signal == SIGALRM ? "an input ran past the timeout" : "the target crashed");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// libFuzzer's dictionary lines: name="text" or "text", with \\, \" and \xNN.
std::vector<Bytes> ReadDictionary(const fs::path& path)
{
    std::vector<Bytes> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes word;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    word.push_back(static_cast<uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                    continue;
                }
                word.push_back(static_cast<uint8_t>(line[++i]));
                continue;
            }
            word.push_back(static_cast<uint8_t>(line[i]));
        }
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* flag) -> const char* {
            const size_t n = std::strlen(flag);
            return arg.compare(0, n, flag) == 0 ? arg.c_str() + n : nullptr;
        };
        if (const char* v = value("-max_total_time="))
            options.seconds = std::atof(v);
        else if (const char* v = value("-max_len="))
            options.maxLength = static_cast<size_t>(std::atoll(v));
        else if (const char* v = value("-seed="))
            options.seed = static_cast<uint64_t>(std::atoll(v));
        else if (const char* v = value("-timeout="))
            options.timeout = std::atof(v);
        else if (const char* v = value("-dict="))
            options.dictionary = ReadDictionary(v);
        else if (!arg.empty() && arg[0] == '-')
            std::fprintf(stderr, "flag not used here: %s\n", arg.c_str());
        else
            options.seedPaths.emplace_back(arg);
    }
    return options;
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<Bytes> ReadSeeds(const std::vector<fs::path>& paths, size_t maxLength)
{
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        std::error_code error;
        if (fs::is_directory(path, error)) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (fs::is_regular_file(path, error)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "no such seed: %s\n", path.c_str());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const fs::path& file : files) {
        Bytes bytes = ReadFile(file);
        if (bytes.size() > maxLength)
            bytes.resize(maxLength);
        seeds.push_back(std::move(bytes));
    }
    if (seeds.empty())
        seeds.emplace_back();
    return seeds;
}

class Mutator
{
public:
    Mutator(const Options& options, const std::vector<Bytes>& corpus)
        : m_random(options.seed), m_options(options), m_corpus(corpus)
    {
    }

    Bytes Make()
    {
        Bytes input = m_corpus[Below(m_corpus.size())];
        const size_t changes = 1 + Below(4);
        for (size_t i = 0; i < changes; ++i)
            ChangeOnce(input);
        if (input.size() > m_options.maxLength)
            input.resize(m_options.maxLength);
        return input;
    }

private:
    size_t Below(size_t n) { return n ? static_cast<size_t>(m_random() % n) : 0; }

    void Insert(Bytes& input, size_t at, const Bytes& run)
    {
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(std::min(at, input.size())), run.begin(), run.end());
    }

    void ChangeOnce(Bytes& input)
    {
        static const uint64_t kLimits[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000,
                                           0xFFFFFFFF, 0x7FFFFFFFFFFFFFFF, ~0ull, 16, 64, 1000, 2000000000};
        const size_t at = Below(input.size() + 1);
        switch (Below(input.empty() ? 3 : 9)) {
        case 0: { // a random run inserted
            Bytes run(1 + Below(8));
            for (uint8_t& b : run)
                b = static_cast<uint8_t>(m_random());
            Insert(input, at, run);
            break;
        }
        case 1: // a dictionary word, or an ASCII number at a limit
            if (!m_options.dictionary.empty() && Below(3)) {
                Insert(input, at, m_options.dictionary[Below(m_options.dictionary.size())]);
            } else {
                const std::string number = std::to_string(static_cast<int64_t>(kLimits[Below(std::size(kLimits))]));
                Insert(input, at, Bytes(number.begin(), number.end()));
            }
            break;
        case 2: { // spliced with another input
            const Bytes& other = m_corpus[Below(m_corpus.size())];
            if (other.empty())
                break;
            const size_t from = Below(other.size());
            const size_t n = 1 + Below(std::min<size_t>(other.size() - from, 256));
            Insert(input, at, Bytes(other.begin() + static_cast<std::ptrdiff_t>(from),
                                    other.begin() + static_cast<std::ptrdiff_t>(from + n)));
            break;
        }
        case 3: // one bit
            input[Below(input.size())] ^= static_cast<uint8_t>(1u << Below(8));
            break;
        case 4: // one byte
            input[Below(input.size())] = static_cast<uint8_t>(m_random());
            break;
        case 5: { // a run removed
            const size_t from = Below(input.size());
            const size_t n = 1 + Below(std::min<size_t>(input.size() - from, 64));
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                        input.begin() + static_cast<std::ptrdiff_t>(from + n));
            break;
        }
        case 6: { // a run repeated
            const size_t from = Below(input.size());
            const size_t n = 1 + Below(std::min<size_t>(input.size() - from, 64));
            const Bytes run(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + n));
            for (size_t k = 1 + Below(4); k > 0; --k)
                Insert(input, from, run);
            break;
        }
        case 7: { // a binary number at a limit, little or big end first
            const uint64_t value = kLimits[Below(std::size(kLimits))];
            const size_t width = size_t(1) << Below(4);
            const bool bBig = Below(2);
            for (size_t i = 0; i < width && at + i < input.size(); ++i)
                input[at + i] = static_cast<uint8_t>(value >> (8 * (bBig ? width - 1 - i : i)));
            break;
        }
        default: { // a byte made a neighbour's value
            const size_t i = Below(input.size());
            input[i] = static_cast<uint8_t>(input[i] + (Below(2) ? 1 : -1));
            break;
        }
        }
    }

    std::mt19937_64 m_random;
    const Options& m_options;
    const std::vector<Bytes>& m_corpus;
};

void RunOne(const Bytes& input)
{
    {
        std::lock_guard<std::mutex> lock(g_current);
        g_input = input;
    }
    g_startedAt = NowMs();
    g_pTestOneInput(input.data(), input.size());
    g_startedAt = 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QxFuzzTarget* pTarget = nullptr;
    for (const QxFuzzTarget& target : kFuzzTargets)
        if (argc > 1 && target.name == std::string(argv[1]))
            pTarget = &target;
    if (!pTarget) {
        std::fprintf(stderr, "usage: %s <target> [-max_total_time=S] [-max_len=N] [-seed=K] [-timeout=S] "
                             "[-dict=FILE] [seeds...]\ntargets:", argv[0]);
        for (const QxFuzzTarget& target : kFuzzTargets)
            std::fprintf(stderr, " %s", target.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    g_target = pTarget->name;
    g_pTestOneInput = pTarget->testOneInput;
    if (pTarget->initialize)
        pTarget->initialize(&argc, &argv);
    const Options options = ReadOptions(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(OnDeath);
#endif
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        std::signal(signal, OnSignal);
    // The watchdog: an input past the timeout ends the run as a finding.
    std::atomic<bool> bDone{false};
    std::thread watchdog([&] {
        while (!bDone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int64_t started = g_startedAt;
            if (started && NowMs() - started > static_cast<int64_t>(options.timeout * 1000)) {
                std::fprintf(stderr, "an input ran %.0f s\n", options.timeout);
                std::raise(SIGALRM);
            }
        }
    });

    const std::vector<Bytes> seeds = ReadSeeds(options.seedPaths, options.maxLength);
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& seed : seeds)
        RunOne(seed);
    const double seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Mutator mutator(options, seeds);
    size_t runs = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    while (std::chrono::steady_clock::now() < end) {
        RunOne(mutator.Make());
        ++runs;
    }
    bDone = true;
    watchdog.join();
    std::printf("%s: %zu seeds in %.1f s, then %zu changed inputs in %.0f s (random sequence %llu): no finding\n",
                g_target.c_str(), seeds.size(), seedSeconds, runs, options.seconds,
                static_cast<unsigned long long>(options.seed));
    return 0;
}
