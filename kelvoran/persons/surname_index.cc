#include "kelvoran/persons/surname_index.h"

#include <bit>
#include <stdexcept>

#include "kelvoran/persons/parallel_parts.h"

namespace kelvoran::persons {

std::uint32_t surname_hash(std::string_view surname) {
    std::uint32_t hash = 2166136261u;   // FNV-1a
    for (const char c : surname) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

SurnameIndex::SurnameIndex(std::size_t count, const Surnames& surnames, std::size_t threads) {
    if (count >= empty) throw std::length_error("SurnameIndex: too many records");
    // The hashes are made on several threads; the slots are filled in file
    // order, so that the first record of a surname is the one kept.
    std::vector<std::uint32_t> hashes(count);
    constexpr std::size_t per_part = 1 << 16;
    run_parts((count + per_part - 1) / per_part, threads, [&](std::size_t k) {
        for (std::size_t i = k * per_part; i < std::min(count, (k + 1) * per_part); ++i)
            hashes[i] = surname_hash(surnames(i));
    });
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * count, 16)));
    mask_ = slots_.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t at = hashes[i] & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.index == empty) {
                slot = {hashes[i], static_cast<std::uint32_t>(i)};
                break;
            }
            if (slot.hash == hashes[i] && surnames(slot.index) == surnames(i)) break;   // used again
        }
    }
}

std::optional<std::size_t> SurnameIndex::find(std::string_view word, const Surnames& surnames) const {
    const std::uint32_t hash = surname_hash(word);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.index == empty) return std::nullopt;
        if (slot.hash == hash && surnames(slot.index) == word) return slot.index;
    }
}

}  // namespace kelvoran::persons
