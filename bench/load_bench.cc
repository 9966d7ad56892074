// Loading a person file of 1,000,000 lines (about 150 MB) into a person table.
//
//   load_bench                   Google Benchmark run on a generated file
//   load_bench --generate FILE   writes the file and ends
//   load_bench --load-once FILE  loads FILE once and prints records, seconds
//                                and the peak resident set size (load_vs_wc.sh)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"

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
void write_person_file(const std::filesystem::path& file) {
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
        "chemist, photographed the structure of a molecule of \\\"life\\\"",
    };
    std::mt19937 random{1809};
    std::ofstream out{file, std::ios::binary};
    std::string line;
    for (int i = 0; i < line_count; ++i) {
        std::string surname;
        for (int s = 0, n = 2 + static_cast<int>(random() % 2); s < n; ++s) surname += pick(random, syllables);
        surname[0] = static_cast<char>(surname[0] - 'a' + 'A');
        auto date = [&] {
            return std::to_string(1 + random() % 28) + " " + std::string(pick(random, months)) + " " +
                   std::to_string(1000 + random() % 1000);
        };
        line = "person(\"" + surname + "\",\"" + std::string(pick(random, first_names)) + "\",\"" + date() +
               "\",\"" + date() + "\",\"" + std::string(pick(random, places)) + "\",\"" +
               std::string(pick(random, jobs)) + "\")\r\n";
        out << line;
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

int load_once(const std::filesystem::path& file) {
    const auto start = std::chrono::steady_clock::now();
    PersonTable table;
    const LoadResult result = kelvoran::persons::load_person_table(file, table);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("records %zu code %d seconds %.3f peak_kb %ld\n", table.size(), result.number(),
                seconds.count(), usage.ru_maxrss);
    return result.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view{argv[1]} == "--generate") {
        write_person_file(argv[2]);
        return 0;
    }
    if (argc == 3 && std::string_view{argv[1]} == "--load-once") return load_once(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
