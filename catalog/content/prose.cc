// The prose of the information pages: terms, notices and what users say.
#include "catalog/content/information.h"

namespace catalog::content {
namespace {

constexpr ProseLine license_lines[] = {
    {5, "Our programs are ShareWare: you may try each one for thirty days before"},
    {6, "you pay for it. If you keep using it after that, please register it."},
    {8, "A registered copy may be used on one computer at a time. It may be moved"},
    {9, "to another computer, or kept on a hard disk at work and a portable at"},
    {10, "home, so long as only one copy is in use at any moment."},
    {12, "Site licenses for schools, clubs and companies are available on request."},
    {14, "The programs and their manuals remain the property of Tavelmont Software."},
    {15, "They may not be sold, rented or changed, nor taken apart to learn how."},
    {17, "Registration brings the latest version, a printed manual and support."},
    {19, "Using a program beyond the trial period means you accept these terms."},
};

constexpr ProseLine public_domain_lines[] = {
    {5, "ShareWare is not free software. You may copy our ShareWare disks for your"},
    {6, "friends, post them on bulletin boards and pass them along at user groups."},
    {8, "Copies must be complete and unchanged: every file of the disk, with its"},
    {9, "manual and this notice. A disk vendor may charge for the disk and its"},
    {10, "copying, up to ten dollars, but not for the programs, and must tell the"},
    {11, "buyer that the programs are to be registered with us."},
    {13, "Programs marked as public domain in their manuals may be used freely."},
    {15, "Registered versions are not ShareWare. They carry the owner's name, and"},
    {16, "must not be copied for others. What you pay for a registration pays for"},
    {17, "the next program: ShareWare lives on the honesty of its users, and we"},
    {18, "thank you for yours."},
};

constexpr ProseLine tech_info_lines[] = {
    {5, "All of our programs run on PC compatible computers, from the first models,"},
    {6, "under DOS 2.1 or later. Most need 256K of memory; those needing more say so"},
    {7, "on their pages. Mailbag, Menumaker and Backtrack also need a hard disk."},
    {9, "Programs are written in C and assembly language and tested on a dozen"},
    {10, "machines, from a 4.77 MHz PC with one diskette drive to a 25 MHz tower."},
    {12, "Tavelmont Software was founded in 1986 in Marrowfield, Vermont, by two"},
    {13, "programmers who wanted good tools at a fair price. We are six people"},
    {14, "today, and every program is still written, tested and supported here."},
    {15, "Our ShareWare disks reach more than 40,000 computers a year."},
    {17, "Dealers and user groups may order disks in quantity at a discount, and"},
    {18, "companies may license our programs for all their computers."},
    {19, "Registered users call (802) 555-0147 for support, weekdays 9 to 5 Eastern"},
    {20, "time, or leave a message at any hour on our bulletin board, (802) 555-0163."},
};

constexpr ProseLine upgrades_lines[] = {
    {5, "Registered users may upgrade to each new version of a program for the"},
    {6, "price of the disk and postage, $4.00, within a year of its release."},
    {7, "Older registrations upgrade for half the program's registration fee."},
    {9, "Send the number on your registration card with the order form."},
};

constexpr ProseLine users_report_lines[] = {
    {5, "\"Ledgerwise did our year-end books in an evening. The accountant asked"},
    {6, "what we had bought.\""},
    {7, "                 - Martha Quennell, Quennell Hardware"},
    {9, "\"I track the shuttle with Orbitrack every launch. My students love it,"},
    {10, "and so do I.\""},
    {11, "                 - Desmond Arlow, high school science teacher"},
    {13, "\"DiskMedic brought back two years of letters I thought were lost.\""},
    {14, "                 - Eleanor Voss, writer"},
    {16, "\"The best word processor I have used, at any price.\""},
    {17, "                 - Paul Tremaine, computer club newsletter editor"},
    {19, "\"Squeeze halved our bulletin board's disk space and our phone bills.\""},
    {20, "                 - Ray Kolbeck, BBS system operator"},
    {23, "Tell us what you think: every NewsLetter prints a few of your letters."},
};

constexpr ProseLine warranty_lines[] = {
    {5, "Tavelmont Software warrants that the disks of a registered program are"},
    {6, "free of defects and will replace any faulty disk for ninety days."},
    {8, "The programs are sold as they are. We make every effort to find and mend"},
    {9, "their faults, and registered users receive every correction we make."},
    {11, "We are not liable for any loss or damage that comes of using a program,"},
    {12, "beyond the amount paid for its registration."},
};

}  // namespace

ProsePage license() { return {"License", 5, license_lines}; }
ProsePage public_domain() {
    return {"Information On Our ShareWare/Public Domain Products ", 4, public_domain_lines};
}
ProsePage tech_info() { return {"Technological/Business Information", 4, tech_info_lines}; }
ProsePage upgrades() { return {"UpGrades", 5, upgrades_lines}; }
ProsePage users_report() { return {"Users Report", 5, users_report_lines}; }
ProsePage warranty() { return {"Warranty", 5, warranty_lines}; }

}  // namespace catalog::content
