// High Tech: the technical and scientific programs.
#include "catalog/content/products.h"

namespace catalog::content {
namespace {

constexpr BodyLine orbitrack[] = {
    {5, "Orbitrack follows up to 40 earth satellites at once on a map of the world"},
    {6, "and tells when each will rise over your town, how high it will climb and"},
    {7, "where in the sky to look for it."},
    {9, "Orbits are read from the element sets that radio amateurs and bulletin"},
    {10, "boards publish each week; a set of 300 comes on the disk."},
    {12, "Needs CGA, EGA or monochrome graphics. A math coprocessor is used if found."},
};

constexpr BodyLine circuit_lab[] = {
    {5, "Circuit Lab computes the voltages and currents of circuits of resistors,"},
    {6, "capacitors, inductors, diodes and transistors, for direct current and for"},
    {7, "alternating current over a range of frequencies."},
    {9, "Circuits are typed as a list of parts and the nodes they join. Results"},
    {10, "come as tables or as graphs of gain and phase against frequency."},
    {12, "Up to 200 parts and 100 nodes in 512K of memory."},
};

constexpr BodyLine starfield[] = {
    {5, "Starfield draws the night sky for any date from 4000 BC to AD 8000, seen"},
    {6, "from any place on earth: 9,000 stars, the planets, the moon in its phase"},
    {7, "and the outlines of the 88 constellations."},
    {9, "Point at a star to learn its name, distance and brightness; run the clock"},
    {10, "forward to watch the planets wander."},
    {12, "EGA or VGA graphics required."},
};

constexpr Product products[] = {
    {" Orbitrack    ", "ORBITRAK.EXE", "", "1.5", "Satellite tracking on a map of the world",
     2000, 1988, orbitrack, "Released; version 1.5 of October 1989"},
    {" Circuit Lab  ", "CIRCLAB.EXE", "", "2.0", "Analysis of analog circuits, DC and AC",
     2500, 1989, circuit_lab, "Released; version 2.0 of April 1990"},
    {" Starfield    ", "STARFLD.EXE", "", "0.7", "Planetarium: the sky for any date and place",
     1500, 0, starfield, "Beta test; release planned for the fall of 1990"},
};

}  // namespace

ProductLine high_tech() { return {products, 4900}; }

}  // namespace catalog::content
