// Applications: the business and home programs.
#include "catalog/content/products.h"

namespace catalog::content {
namespace {

constexpr BodyLine ledgerwise[] = {
    {5, "Ledgerwise keeps the books of a household or a small business: checking"},
    {6, "and savings accounts, credit cards, loans and up to 400 budget categories."},
    {7, "Enter a check once and it lands in the register, the budget and the report"},
    {8, "that your accountant asks for at the end of the year."},
    {10, "Reports: income and expense, balance sheet, budget against actual, and a"},
    {11, "check register by month, quarter or year, on screen or on the printer."},
    {13, "Prints checks on continuous forms. Reconciles a bank statement in minutes."},
    {15, "Requires 256K of memory and two diskette drives or a hard disk."},
};

constexpr BodyLine mailbag[] = {
    {5, "Mailbag keeps a mailing list of up to 16,000 names on a hard disk and"},
    {6, "prints them as labels one, two or three across, as envelopes or as a"},
    {7, "telephone list. Records are kept in Zip Code order for bulk mail rates."},
    {9, "Form letters: write the letter in Quillpoint or any text editor, mark the"},
    {10, "places for name and address, and Mailbag prints one letter per name."},
    {12, "Finds duplicate names, even when they are spelled a little differently."},
    {14, "Requires 256K of memory and a hard disk."},
};

constexpr BodyLine quillpoint[] = {
    {5, "Quillpoint is a full word processor that fits in 200K of memory. Text is"},
    {6, "shown as it will print: bold, underline, centered lines, page breaks."},
    {8, "The spelling checker knows 80,000 words and learns the ones you add. Mail"},
    {9, "merge takes its names from Mailbag lists or from plain text files."},
    {11, "Headers, footers, page numbers, footnotes and a table of contents are"},
    {12, "made for you. Drivers for more than sixty printers are on the disk."},
    {14, "Version 3.0 adds columns, a thesaurus of 20,000 words and macros."},
};

constexpr BodyLine gridmaster[] = {
    {5, "Gridmaster is a spreadsheet of 256 columns by 2,048 rows with 90 built-in"},
    {6, "functions: financial, statistical, date and text. It reads and writes the"},
    {7, "worksheet files of the common spreadsheets, so no work is lost moving."},
    {9, "Bar, line and pie graphs on CGA, EGA and monochrome graphics screens, and"},
    {10, "printed on any dot-matrix printer."},
    {12, "Keyboard macros record what you type and play it back on command."},
};

constexpr BodyLine cardfile[] = {
    {5, "Cardfile is the index card box on your desk, made quick. Each card holds"},
    {6, "a title and twenty lines of free text; there are no fields to set up."},
    {8, "Type any word and every card holding it is found at once, in a box of"},
    {9, "5,000 cards. Cards can be printed on 3x5 card stock or as a list."},
};

constexpr BodyLine dateline[] = {
    {5, "Dateline keeps appointments, birthdays and a to-do list, and shows the"},
    {6, "month, the week or the day. Repeating events are entered once."},
    {8, "A small resident part sounds an alarm over any program before a meeting."},
    {10, "Prints a pocket calendar for the week, folded to fit a shirt pocket."},
};

constexpr BodyLine invoicer[] = {
    {5, "Invoicer writes invoices and monthly statements for up to 2,000 customers"},
    {6, "and keeps track of what each one owes: current, 30, 60 and 90 days."},
    {8, "Prices and descriptions come from a parts list of 1,000 items, so a line"},
    {9, "of an invoice takes a part number and a quantity, nothing more."},
    {11, "Sales tax for up to eight rates. Customer lists can be shared with"},
    {12, "Mailbag for mailings."},
};

constexpr BodyLine stockroom[] = {
    {5, "Stockroom counts what is on the shelf: 5,000 items, each with its place,"},
    {6, "its cost, its supplier and the point at which it must be reordered."},
    {8, "Receiving, sales and returns keep the counts current; the reorder report"},
    {9, "lists what to buy and from whom. Reads the parts list of Invoicer."},
};

constexpr BodyLine payday[] = {
    {5, "Payday figures the payroll of up to 50 employees paid by the hour, by"},
    {6, "salary or by commission, weekly, every two weeks or monthly."},
    {8, "Federal withholding tables for 1990 are included; state tables are"},
    {9, "entered once from the state's booklet. Prints checks and the quarterly"},
    {10, "and year-end reports."},
    {12, "Beta testers are welcome: write to us for a test copy."},
};

constexpr BodyLine homeplan[] = {
    {5, "Homeplan lays out a household budget month by month and shows where the"},
    {6, "money went. The loan calculator shows every payment of a mortgage or a"},
    {7, "car loan, and what paying a little extra each month saves."},
    {9, "A savings planner tells what to put aside for a goal and a date."},
};

constexpr BodyLine gradebook[] = {
    {5, "Gradebook keeps the grades of up to eight classes of forty students, with"},
    {6, "weighted categories for tests, quizzes and homework."},
    {8, "Prints progress reports for parents and a class summary for the office."},
    {10, "Written with teachers of our county schools, who are testing it now."},
};

constexpr Product products[] = {
    {" Ledgerwise   ", "LEDGWISE.EXE", "", "2.1", "Home and small business bookkeeping with reports",
     2500, 1987, ledgerwise, "Released; version 2.1 of March 1990"},
    {" Mailbag      ", "MAILBAG.EXE", "", "1.4", "Mailing lists, labels and form letters",
     1500, 1987, mailbag, "Released; version 1.4 of January 1990"},
    {" Quillpoint   ", "QUILL.EXE", "", "3.0", "Word processor with spelling checker and merge",
     2500, 1988, quillpoint, "Released; version 3.0 of April 1990"},
    {" Gridmaster   ", "GRIDMSTR.EXE", "", "1.2", "Spreadsheet of 256 by 2,048 cells with graphs",
     2500, 1989, gridmaster, "Released; version 1.2 of February 1990"},
    {" Cardfile     ", "CARDFILE.EXE", "", "1.0", "Index cards of free text, found by any word",
     1000, 1987, cardfile, "Released; version 1.0 of May 1987"},
    {" Dateline     ", "DATELINE.EXE", "", "2.0", "Calendar, appointments, to-do list and alarms",
     1000, 1988, dateline, "Released; version 2.0 of November 1989"},
    {" Invoicer     ", "INVOICER.EXE", "", "1.1", "Invoices, statements and aged receivables",
     2000, 1989, invoicer, "Released; version 1.1 of December 1989"},
    {" Stockroom    ", "STOCKRM.EXE", "", "0.9", "Inventory control with reorder reports",
     2000, 0, stockroom, "Beta test; release planned for July 1990"},
    {" Payday       ", "PAYDAY.EXE", "", "0.8", "Payroll for up to 50 employees",
     2500, 0, payday, "Beta test; release planned for September 1990"},
    {" Homeplan     ", "HOMEPLAN.EXE", "", "1.3", "Household budget, loans and savings plans",
     1500, 1989, homeplan, "Released; version 1.3 of March 1990"},
    {" Gradebook    ", "GRADEBK.EXE", "", "", "Grades, progress reports and class summaries",
     1000, 0, gradebook, "In development; release planned for the fall of 1990"},
};

}  // namespace

ProductLine applications() { return {products, 9500}; }

}  // namespace catalog::content
