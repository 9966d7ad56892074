// What both programs show a user, side by side: the one maker with its one
// address, and American spelling on every page, in the message file and in
// the editor's help file; and the README's example record, as shipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/page_walk.h"
#include "kelvoran/persons/test_files.h"
#include "kelvoran/test_run.h"

namespace {

constexpr int order_form = 1, tech_info = 7, trouble_report = 8;

std::string trimmed(std::string text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// kelvoran's Help, User Support and farewell, each at its key wait.
std::vector<textmode::Screen> kelvoran_screens() {
    kelvoran::testing::KelvoranRun run("h u xq");
    EXPECT_EQ(run.program.run().status, 0);
    std::vector<textmode::Screen> screens;
    for (std::size_t wait = 0; wait < run.terminal.waits(); ++wait)
        screens.push_back(run.terminal.presented(wait));
    return screens;
}

// Every screen of the catalog: each menu and each page.
std::vector<textmode::Screen> catalog_screens() {
    std::vector<textmode::Screen> screens;
    for (const auto& walked : catalog::testing::page_walk().items) {
        screens.push_back(walked.menu);
        screens.insert(screens.end(), walked.screens.begin(), walked.screens.end());
    }
    return screens;
}

TEST(OneMaker, TheTermsNoticeAndTheCatalogGiveOneNameAndAddress) {
    kelvoran::testing::KelvoranRun run("u \x1b");
    EXPECT_EQ(run.program.run().status, 0);
    const textmode::Screen& terms = run.terminal.presented(1);   // interior rows 11-13
    const std::string maker = trimmed(terms.text(14, 1, 78));
    const std::string street = trimmed(terms.text(15, 1, 78));
    const std::string town = trimmed(terms.text(16, 1, 78));
    ASSERT_FALSE(street.empty());
    ASSERT_NE(town.find(", "), std::string::npos);

    const textmode::Screen& order = catalog::testing::info_page_screens(order_form).at(0);
    EXPECT_EQ(trimmed(order.text(22, 2, 60)), maker);   // the payee, row 23
    EXPECT_EQ(trimmed(order.text(23, 2, 67)), street + ", " + town);
    const textmode::Screen& trouble = catalog::testing::info_page_screens(trouble_report).at(0);
    EXPECT_EQ(trouble.text(2, 14, int(maker.size())), maker);
    // Tech Info tells where the maker was founded: the address's town.
    const std::string town_name = town.substr(0, town.find(", "));
    EXPECT_NE(catalog::testing::info_page_screens(tech_info).at(0).all_text().find(town_name),
              std::string::npos);
    EXPECT_NE(kelvoran_screens().back().all_text().find(maker), std::string::npos);   // farewell
}

// British forms and words where American English has its own; a text that
// holds one of them names it in the failure.
const std::regex british{
    "\\b("
    "(colour|favour|honour|labour|neighbour|behaviour|harbour|rumour|flavour|humour|vapour|vigour)\\w*|"
    "(centre|metre|theatre|fibre|litre|calibre|sombre|spectre|lustre)\\w*|"
    "(catalogue|analogue|licence|defence|offence|pretence|cheque|tyre|kerb)\\w*|programmes?|"
    "(travell|jewell)\\w*|cancelled|cancelling|labelled|labelling|modelled|modelling|fuelled|"
    "counsell\\w*|"
    "(organis|recognis|reali[s]|customis|minimis|maximis|optimis|prioritis|authoris|apologis|"
    "specialis|summaris|memoris|categoris|standardis|initialis|utilis|visualis|criticis|emphasis)"
    "(e|ed|es|ing|ation|ations)\\b|analysed|analysing|"
    "aluminium|pyjamas?|whilst|amongst|learnt|spelt|dreamt|autumn|fortnight|postcode|maths|"
    "enrol|enrolment|fulfil|fulfilment|instalment|skilful|wilful|judgement|ageing|storey|mould\\w*|"
    "plough\\w*|sceptic\\w*|manoeuvre\\w*|grey|practised|practising|aeroplane|lorry|petrol"
    ")\\b",
    std::regex::icase};

void expect_american(const std::string& text, const std::string& where) {
    std::smatch match;
    EXPECT_FALSE(std::regex_search(text, match, british)) << where << ": \"" << match.str() << "\"";
}

TEST(AmericanSpelling, OnEveryScreenOfBothPrograms) {
    const std::vector<textmode::Screen> kelvoran = kelvoran_screens();
    ASSERT_GE(kelvoran.size(), 4u);
    for (std::size_t i = 0; i < kelvoran.size(); ++i)
        expect_american(kelvoran[i].all_text(), "kelvoran, key wait " + std::to_string(i));
    const std::vector<textmode::Screen> catalog = catalog_screens();
    ASSERT_GT(catalog.size(), 40u);
    for (std::size_t i = 0; i < catalog.size(); ++i)
        expect_american(catalog[i].all_text(), "catalog, screen " + std::to_string(i));
}

TEST(AmericanSpelling, InTheMessageAndHelpFiles) {
    const char* data_dir = std::getenv("TEST_DATA_DIR");   // the build tree's share/kelvoran
    ASSERT_NE(data_dir, nullptr);
    for (const char* name : {"tervix.err", "tervix.hlp"}) {
        const std::string text =
            kelvoran::persons::testing::read_bytes(std::filesystem::path{data_dir} / name);
        ASSERT_FALSE(text.empty()) << name;
        expect_american(text, name);
    }
}

TEST(AmericanSpelling, TheCheckFindsBritishForms) {
    for (const char* text : {"centred lines", "their neighbours", "for travellers", "in the autumn",
                             "Colour screens", "we organised it", "the catalogue",
                             "a programme"}) {
        EXPECT_TRUE(std::regex_search(std::string{text}, british)) << text;
    }
    for (const char* text : {"centered lines", "their neighbors", "for travelers", "in the fall",
                             "Color screens", "the catalog", "a license", "totally", "analyses",
                             "advertise", "Utilities", "civilization",
                             "programmers"}) {
        EXPECT_FALSE(std::regex_search(std::string{text}, british)) << text;
    }
}


// The record the README shows as an example stands in the shipped database.
TEST(Readme, TheExampleRecordIsALineOfTheShippedDatabase) {
    const char* data_dir = std::getenv("TEST_DATA_DIR");
    ASSERT_NE(data_dir, nullptr);
    std::istringstream shipped{
        kelvoran::persons::testing::read_bytes(std::filesystem::path{data_dir} / "kelvoran.fdb")};
    std::set<std::string> records;
    for (std::string line; std::getline(shipped, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        records.insert(line);
    }
    std::istringstream readme{kelvoran::persons::testing::read_bytes(README_FILE)};
    int examples = 0;
    for (std::string line; std::getline(readme, line);) {
        if (!line.starts_with("person(")) continue;
        EXPECT_EQ(records.count(line), 1u)
            << "README.md shows a record that data/kelvoran.fdb does not hold; show one of its "
               "lines:\n"
            << line;
        ++examples;
    }
    EXPECT_EQ(examples, 1);
}

}  // namespace
