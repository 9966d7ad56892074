#include "kelvoran/system/places.h"

namespace kelvoran::system {
namespace {

std::filesystem::path data_directory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "share/kelvoran";
    return executable.parent_path().parent_path() / "share" / "kelvoran";
}

}  // namespace

Places installed_places() { return {".", "/", data_directory()}; }

std::vector<std::filesystem::path> message_files(const Places& places) {
    return {places.root_dir / "tervix.err", places.data_dir / "tervix.err"};
}

std::filesystem::path shipped_database(const Places& places) {
    return places.data_dir.empty() ? std::filesystem::path{} : places.data_dir / "kelvoran.fdb";
}

}  // namespace kelvoran::system
