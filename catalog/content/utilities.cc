// Utilities: tools for the disk, the keyboard and the screen.
#include "catalog/content/products.h"

namespace catalog::content {
namespace {

constexpr BodyLine diskmedic[] = {
    {5, "DiskMedic examines a diskette or a hard disk sector by sector, finds the"},
    {6, "files that have lost clusters or cross their neighbors, and repairs them."},
    {8, "Before it changes anything it saves what it will change, so any repair"},
    {9, "can be undone. Marks weak sectors so that no file is put on them again."},
    {11, "Also brings back files deleted by mistake, if nothing has overwritten them."},
};

constexpr BodyLine filefinder[] = {
    {5, "Filefinder finds files on every drive by name, with wildcards, by date or"},
    {6, "by size, and looks inside archives too. A search of a 40 megabyte disk"},
    {7, "takes a few seconds."},
    {9, "Found files can be viewed, copied, moved or deleted from the list."},
};

constexpr BodyLine menumaker[] = {
    {5, "Menumaker reads your hard disk, finds the programs on it and builds a menu"},
    {6, "from which each is started with one key. Menus nest up to eight deep."},
    {8, "Passwords can keep a menu from those who should not use it. Menumaker"},
    {9, "leaves no part of itself in memory while your program runs."},
    {11, "Requires a hard disk."},
};

constexpr BodyLine squeeze[] = {
    {5, "Squeeze packs files into one archive half their size or less, and unpacks"},
    {6, "them again with their dates and directories. It also unpacks the archives"},
    {7, "that bulletin boards most often carry."},
    {9, "A self-unpacking archive can be made for friends who have no Squeeze."},
    {11, "The archive holds the manual, examples and the unpacker's source."},
};

constexpr BodyLine keymaster[] = {
    {5, "Keymaster records a string of keys and gives it to a single key, in any"},
    {6, "program. It stays resident in 6K of memory and is called up with Alt-=."},
    {8, "Sets of keys can be saved for each program and loaded when it starts."},
};

constexpr BodyLine backtrack[] = {
    {5, "Backtrack copies a hard disk to diskettes, all of it or only the files"},
    {6, "changed since the last backup, and packs them to about half their size as"},
    {7, "it copies: a full 20 megabyte disk fits on about 29 diskettes of 360K,"},
    {8, "where it would fill 57 unpacked."},
    {10, "Restores one file, a directory or the whole disk."},
    {12, "Requires a hard disk and a diskette drive."},
};

constexpr BodyLine nightshade[] = {
    {5, "Nightshade blanks the screen when no key has been pressed for some minutes"},
    {6, "and brings it back with the next key, so no picture burns into the tube."},
    {8, "Takes 1K of memory. The minutes are set on the command line."},
};

constexpr Product products[] = {
    {" DiskMedic    ", "DISKMEDC.EXE", "", "2.2", "Finds and repairs damaged files and sectors",
     1500, 1987, diskmedic, "Released; version 2.2 of January 1990"},
    {" Filefinder   ", "FFIND.COM", "", "1.3", "Finds files on every drive by name, date or size",
     800, 1987, filefinder, "Released; version 1.3 of June 1989"},
    {" Menumaker    ", "MENUMAKR.EXE", "", "1.0", "Builds a hard disk menu of your programs",
     1000, 1988, menumaker, "Released; version 1.0 of June 1988"},
    {" Squeeze      ", "SQUEEZE.EXE",
     "  38,912 bytes, in SQZ11.ARC with manual and examples", "1.1",
     "File packer and archiver", 1500, 1988, squeeze,
     "Released; version 1.1 of August 1989"},
    {" Keymaster    ", "KEYMASTR.COM", "", "1.0", "Keyboard macros, resident in 6K of memory",
     800, 1989, keymaster, "Released; version 1.0 of September 1989"},
    {" Backtrack    ", "BACKTRAK.EXE", "", "0.9", "Hard disk backup to diskettes",
     2000, 0, backtrack, "Beta test; release planned for June 1990"},
    {" Nightshade   ", "NITESHAD.COM", "", "", "Blanks the screen while no key is pressed",
     500, 0, nightshade, "In development; release planned for the summer of 1990"},
};

}  // namespace

ProductLine utilities() { return {products, 5900}; }

}  // namespace catalog::content
