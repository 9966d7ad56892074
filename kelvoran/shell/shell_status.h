// The exit statuses of kelvoran's shell modes, as grep's: 0 found or no
// fault, 1 not found or faults found, 2 trouble.
#pragma once

namespace kelvoran {

inline constexpr int status_found = 0;
inline constexpr int status_not_found = 1;
inline constexpr int status_trouble = 2;   // bad usage, a refused command, a file that cannot be loaded

}  // namespace kelvoran
