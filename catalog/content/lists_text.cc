// Lists / Text: text collections, and the programs that read and sort them.
#include "catalog/content/products.h"

namespace catalog::content {
namespace {

constexpr BodyLine recipe_box[] = {
    {5, "Recipe Box holds four hundred recipes tested in our own kitchens, from"},
    {6, "breakfasts to holiday dinners, each with its servings and cooking time."},
    {8, "An index by dish and by main ingredient opens the file. Read it with Text"},
    {9, "Viewer or any editor, or print the recipes you want."},
};

constexpr BodyLine quotations[] = {
    {5, "Quotations gathers two thousand sayings of writers, statesmen and wits,"},
    {6, "sorted by subject from Ability to Youth, each with its author's name."},
    {8, "Useful for speeches, newsletters and the bottom of a business letter."},
};

constexpr BodyLine bbs_directory[] = {
    {5, "BBS Directory lists eleven hundred bulletin boards across the country by"},
    {6, "area code, with each board's telephone number, speeds and subjects."},
    {8, "Every number was called in March 1990. Updated lists come each quarter to"},
    {9, "registered users."},
};

constexpr BodyLine area_codes[] = {
    {5, "Area Codes gives the telephone area code of every state and of its larger"},
    {6, "cities and towns, and the time zone of each, in two lists: by place and"},
    {7, "by code."},
};

constexpr BodyLine trivia[] = {
    {5, "Trivia holds fifteen hundred questions on history, geography, science,"},
    {6, "sports and the movies, in sets of twenty, with the answers on a separate"},
    {7, "page for the quizmaster."},
};

constexpr BodyLine word_lists[] = {
    {5, "Word Lists has 40,000 English words sorted four ways: alphabetically, by"},
    {6, "length, by their last letters for rhymes, and by letter patterns for"},
    {7, "crosswords."},
    {9, "Lists for spelling practice, by school grade, are included."},
};

constexpr BodyLine text_viewer[] = {
    {5, "Text Viewer pages through text files of any size, forward and back, finds"},
    {6, "words and prints pages. It reads every text on this disk."},
    {8, "Small enough to keep on each diskette: 9K."},
};

constexpr BodyLine outliner[] = {
    {5, "Outliner turns notes into plans: write headings, push them down under one"},
    {6, "another, fold a branch away and bring it back, move whole branches with"},
    {7, "two keys."},
    {9, "Outlines print as numbered lists or go out as text for Quillpoint."},
};

constexpr BodyLine sortlist[] = {
    {5, "Sortlist sorts the lines of a text file on any columns, merges sorted"},
    {6, "files and removes duplicate lines. Files larger than memory are sorted"},
    {7, "on disk."},
};

constexpr BodyLine phrasebook[] = {
    {5, "Phrasebook gives eight hundred phrases for travelers in French, German"},
    {6, "and Spanish: hotels, restaurants, trains, shops and the doctor, each with"},
    {7, "a guide to saying it."},
};

constexpr Product products[] = {
    {" Recipe Box   ", "RECIPES.TXT", "", "", "Four hundred tested recipes, indexed",
     500, 1987, recipe_box, "Released; edition of March 1990, with new recipes each spring"},
    {" Quotations   ", "QUOTES.TXT", "", "", "Two thousand quotations by subject and author",
     500, 1987, quotations, "Released; edition of September 1987"},
    {" BBS Directory", "BBSLIST.TXT", "", "", "Eleven hundred bulletin boards with numbers",
     500, 1988, bbs_directory, "Released; edition of March 1990"},
    {" Area Codes   ", "AREACODE.TXT", "", "", "Telephone area codes and time zones",
     300, 1989, area_codes, "Released; edition of February 1989"},
    {" Trivia       ", "TRIVIA.TXT", "", "", "Fifteen hundred quiz questions with answers",
     500, 1989, trivia, "Released; edition of October 1989"},
    {" Word Lists   ", "WORDLIST.TXT", "", "", "Forty thousand words sorted four ways",
     500, 0, word_lists, "In development; release planned for June 1990"},
    {" Text Viewer  ", "TVIEW.COM", "", "1.2", "Pages through text files of any size",
     800, 1988, text_viewer, "Released; version 1.2 of May 1989"},
    {" Outliner     ", "OUTLINE.EXE", "", "0.9", "Outline processor for notes and plans",
     1200, 0, outliner, "Beta test; release planned for August 1990"},
    {" Sortlist     ", "SORTLIST.COM", "", "0.9", "Sorts, merges and cleans text lists",
     800, 0, sortlist, "Beta test; release planned for June 1990"},
    {" Phrasebook   ", "PHRASES.TXT", "", "", "Travel phrases in French, German and Spanish",
     500, 0, phrasebook, "In development; release planned for the end of 1990"},
};

}  // namespace

ProductLine lists_text() { return {products, 3900}; }

}  // namespace catalog::content
