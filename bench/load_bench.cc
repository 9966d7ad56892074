// Loading a person file of 1,000,000 lines (about 140 MB) into a person table.
//
//   load_bench                          Google Benchmark run on a generated file
//   load_bench --generate FILE [LINES]  writes the file (1,000,000 lines) and ends
//   load_bench --uncache FILE           syncs FILE and drops it from the page cache
//   load_bench --load-once FILE [N]     loads FILE once (on at most N threads) and prints
//                                       records, seconds and the peak resident set size
//                                       (load_vs_wc.sh)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/persons/test_lines.h"

namespace {

using kelvoran::persons::LoadResult;
using kelvoran::persons::PersonTable;

constexpr int line_count = 1'000'000;

template <std::size_t N>
std::string_view pick(std::mt19937& random, const std::string_view (&words)[N]) {
    return words[random() % N];
}

// Field lengths as in a real history database: short names and dates, a
// place with its country, a job described in a few words.
void write_person_file(const std::filesystem::path& file, int lines = line_count) {
    static constexpr std::string_view syllables[] = {"hal", "vic", "dor", "an", "mel", "ker", "sto", "bri",
                                                     "wen", "ol", "tar", "ius", "berg", "ton", "ley", "rad"};
    static constexpr std::string_view first_names[] = {"Teodor", "Ada Augusta", "Marie", "Johann Sebastian",
                                                       "Isaac", "Leonhard", "Hypatia", "Nikola", "Emmy",
                                                       "Gottfried Wilhelm", "Rosalind Elsie", "Wolfgang Amadeus"};
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::string_view places[] = {"Shrewsbury, England", "Leipzig, Saxony", "Warsaw, Poland",
                                                  "Basel, Switzerland", "Alexandria, Egypt", "Smiljan, Croatia",
                                                  "Erlangen, Bavaria", "Notting Hill, London", "Salzburg, Austria"};
    static constexpr std::string_view jobs[] = {
        "naturalist, author of a theory of the descent of species",
        "mathematician, wrote the first program for an analytical engine",
        "physicist and chemist, discovered two elements",
        "composer and organist of the late baroque",
        "mathematician and philosopher, taught at the museum of the city",
        "inventor and electrical engineer, known for alternating current",
        "chemist, photographed the structure of a molecule of \"life\"",
    };
    std::mt19937 random{1809};
    std::ofstream out{file, std::ios::binary};
    for (int i = 0; i < lines; ++i) {
        std::string surname;
        for (int s = 0, n = 2 + static_cast<int>(random() % 2); s < n; ++s) surname += pick(random, syllables);
        surname[0] = static_cast<char>(surname[0] - 'a' + 'A');
        auto date = [&] {
            return std::to_string(1 + random() % 28) + " " + std::string(pick(random, months)) + " " +
                   std::to_string(1000 + random() % 1000);
        };
        // Drawn from the last field to the first, as the file has always been made.
        kelvoran::persons::PersonRecord person{surname};
        person.job = pick(random, jobs);
        person.origin = pick(random, places);
        person.death_date = date();
        person.birth_date = date();
        person.first_name = pick(random, first_names);
        out << kelvoran::persons::testing::person_line(person) << "\r\n";
    }
}

class TempFile {
public:
    TempFile() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() / ("kelvoran-bench-" + std::to_string(random()));
        std::filesystem::create_directory(dir_);
        write_person_file(path());
    }
    ~TempFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_ / "kelvoran.fdb"; }

private:
    std::filesystem::path dir_;
};

void BM_LoadPersonFile(benchmark::State& state) {
    const TempFile file;
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file.path()));
    for (auto _ : state) {
        PersonTable table;
        const LoadResult result = kelvoran::persons::load_person_table(file.path(), table);
        if (!result.ok() || table.size() != line_count) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * line_count);
}
BENCHMARK(BM_LoadPersonFile)->Unit(benchmark::kMillisecond);

// The resident set size now.
long resident_kb() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The load as a user's start sees it: from the process's start (taken by
// the caller) to the table's being ready, when the program would show its
// menu; the wall clock, so that the caller can set it beside its own.
int load_once(const std::filesystem::path& file, std::size_t threads) {
    const long before_kb = resident_kb();
    const auto start = std::chrono::steady_clock::now();
    PersonTable table;
    kelvoran::persons::LoadShape shape;
    shape.max_threads = threads;
    const LoadResult result = kelvoran::persons::load_person_table(file, table, {}, shape);
    const auto ready = std::chrono::steady_clock::now();
    const auto ready_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const std::chrono::duration<double> seconds = ready - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("records %zu code %d seconds %.3f ready_ns %lld before_kb %ld peak_kb %ld\n", table.size(),
                result.number(), seconds.count(), static_cast<long long>(ready_ns), before_kb, usage.ru_maxrss);
    std::fflush(stdout);
    return result.ok() ? 0 : 1;
}

// Written pages stay in the page cache as written; dropped and read once,
// they are cached as a file read from the disk is.
int uncache(const char* file) {
    const int fd = ::open(file, O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        std::perror(file);
        return 1;
    }
    ::close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string_view{argv[1]} == "--generate") {
        write_person_file(argv[2], argc == 4 ? std::stoi(argv[3]) : line_count);
        return 0;
    }
    if (argc == 3 && std::string_view{argv[1]} == "--uncache") return uncache(argv[2]);
    if ((argc == 3 || argc == 4) && std::string_view{argv[1]} == "--load-once")
        return load_once(argv[2], argc == 4 ? std::stoul(argv[3]) : 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
