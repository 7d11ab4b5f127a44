// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include <gtest/gtest.h>

#include "answers_to_mark.h"
#include "catalogue.h"
#include "csv_text.h"

namespace vorlane::sheets {
namespace {

// A fault as the English messages word it.
std::string FaultText(const CsvFault &fault, int exercises) {
  // The number of exercises goes in beside the fault because some messages quote it, as in "more
  // answers than exercises: the set has 2". A caller has to pass the count of the set the file was
  // read against.
  return catalogue::Worded(FaultMessage(fault, exercises), catalogue::kEnglish);
}

// The set most tests here read against. Three pupils give the sheet range "1 to 3" in the
// refusals, and two exercises give the header x1,y1,x2,y2, so changing either count breaks the
// literal files and messages below. Seed and language stay at their defaults, so repeated calls
// yield the same set code.
SetOptions ThreePupilsTwoExercises() {
  SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  return options;
}

// The set line of the set these tests mark, and of another of the same size.
std::string ThisSetLine() {
  // Has no line break at its end; callers add the break, or a spreadsheet's padding, themselves.
  return SetLine(ThreePupilsTwoExercises());
}
SetOptions AnotherSet() {
  SetOptions options = ThreePupilsTwoExercises();
  // Only the seed differs, so a file of this set has the right shape and can be refused for its
  // code alone. This relies on 12 not being the default seed.
  options.seed = 12;
  return options;
}

TEST(AnswersTemplate, NamesItsSetThenHasTheHeaderAndOneNumberedEmptyRowPerSheet) {
  // With two exercises a row has 2 + 2 × 2 = 6 columns, hence a sheet number followed by five
  // commas.
  EXPECT_EQ(AnswersTemplate(ThreePupilsTwoExercises()),
            "Vorlane answers for set " + SetCodeText(ThreePupilsTwoExercises()) +
                "\nsheet,name,x1,y1,x2,y2\n1,,,,,\n2,,,,,\n3,,,,,\n");
  // The template must read back without a fault: a row that holds nothing but its sheet number
  // still counts as a row, so all three come back.
  const auto read =
      ReadAnswers(AnswersTemplate(ThreePupilsTwoExercises()), ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  EXPECT_EQ(std::get<AnswersFile>(read).rows.size(), 3u);
  EXPECT_TRUE(std::get<AnswersFile>(read).namesItsSet);
  // Sheet numbers alone are not typed answers, with or without a set line, but a name is, as the
  // "2,Bob" row shows. This is a looser test than the one in ReadAnswersToMark, which refuses a
  // file of names without answers.
  EXPECT_FALSE(HasTypedAnswers(AnswersTemplate(ThreePupilsTwoExercises())));
  EXPECT_FALSE(HasTypedAnswers("sheet,name,x1,y1,x2,y2\n1,,,,,\n2,,,,,\n3,,,,,\n"));
  EXPECT_TRUE(HasTypedAnswers(ThisSetLine() + "\nsheet,name,x1,y1,x2,y2\n1,,,,,\n2,Bob,,,,\n"));
  // A set of an old seed too large for a code is named by the seed itself.
  SetOptions oldSeed = ThreePupilsTwoExercises();
  // Fits an unsigned 32-bit number but not a signed one, hence the u. The set line then carries
  // the decimal digits in place of a code.
  oldSeed.seed = 4000000000u;
  EXPECT_EQ(SetLine(oldSeed), "Vorlane answers for set 4000000000");
}

// "set drxy njgb" for DRXY-NJGB: the set line as a teacher might type it.
std::string TypedByHand() {
  std::string code = SetCodeText(ThreePupilsTwoExercises());
  // Lower case and a space for the dash, so that the reader has to accept a code whatever its case
  // and separator.
  for (char &c : code) c = c == '-' ? ' ' : static_cast<char>(std::tolower(c));
  return "set " + code;
}

// Text as UTF-16 with its byte-order mark, as Excel saves "Unicode text".
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // The mark comes first and tells the reader the byte order. A caller that joins two results has
  // to cut these two bytes off the second.
  std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
  // Goes by 16-bit unit, not by character, so a character outside the basic plane becomes two
  // units, each with its own bytes in the chosen order. For example 李, U+674E, gives 4E 67 in
  // little-endian and 67 4E in big-endian.
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xff);
    // The braces make a string of exactly these two bytes, zero bytes included. Parentheses would
    // pick the constructor that repeats the second character as many times as the first one's
    // value.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A file that must be read, and what its second filled row must hold. The fields are set by
// position in the cases below, so their order matters.
struct Readable {
  const char *name;
  std::string file;
  char delimiter;
  // The number written in the row, which need not be its place in the file: in the first case the
  // second row is sheet 3.
  int sheet;
  const char *pupil;
  // Compared as text, since the reader keeps a cell as typed: "7,5" stays "7,5" and is not turned
  // into a number here.
  const char *x2;
  const char *y2;
  // These two come last with defaults so that plain UTF-8 files without a set line can leave them
  // out. A case that gives an encoding has to write this flag first.
  bool namesItsSet = false;
  TextEncoding encoding = TextEncoding::Utf8;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const Readable &c, std::ostream *out) { *out << c.name; }
};

class ReadAnswersTest : public testing::TestWithParam<Readable> {};

TEST_P(ReadAnswersTest, ReadsTheSecondRowAsTyped) {
  const Readable &c = GetParam();
  const auto read = ReadAnswers(c.file, ThreePupilsTwoExercises());
  // The streamed part is evaluated only when the assertion fails, which is when the variant holds
  // a fault. Evaluated on success, std::get would throw.
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read)) << FaultText(std::get<CsvFault>(read), 2);
  const AnswersFile &answers = std::get<AnswersFile>(read);
  EXPECT_EQ(answers.delimiter, c.delimiter);
  // An ASSERT, because rows[1] below would be out of range if fewer rows were read.
  ASSERT_EQ(answers.rows.size(), 2u);
  const AnswerRow &row = answers.rows[1];
  EXPECT_EQ(row.sheet, c.sheet);
  EXPECT_EQ(row.name, c.pupil);
  // Index 1 is the second exercise, the header's x2. Cells a short row leaves out must be there as
  // empty strings, as the case ending in "2,Bob,1,2,7" expects of y2.
  EXPECT_EQ(row.x[1], c.x2);
  EXPECT_EQ(row.y[1], c.y2);
  EXPECT_EQ(answers.namesItsSet, c.namesItsSet);
  EXPECT_EQ(answers.encoding, c.encoding);
  // Takes the raw file without the set's options, so it has to cope with the same encodings,
  // delimiters and set lines as ReadAnswers.
  EXPECT_TRUE(HasTypedAnswers(c.file));
}

// The delimiter comes from the header, so the semicolon in "Bo; Li" does not split a tabbed row.
// Header names match in either case, and empty columns after them are allowed. Blank lines and
// rows of nothing but delimiters are skipped. A doubled quote inside a quoted field stands for
// one, and a line break there becomes one space, even when it is two bytes. The bytes E9 80 before
// a comma are not valid UTF-8, so that file falls back to Windows-1252, where they are é and €.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadAnswersTest,
    testing::Values(
        Readable{"Commas", "sheet,name,x1,y1,x2,y2\n1,Ann,3,4,5,6\n3,Bob,1,2,7,8\n", ',', 3, "Bob",
                 "7", "8"},
        Readable{"SemicolonsWithDecimalCommas",
                 "sheet;name;x1;y1;x2;y2\r\n1;Ann;3;4;5;6\r\n2;Bob;1;2;7,5;8\r\n", ';', 2, "Bob",
                 "7,5", "8"},
        Readable{"QuotedFieldsAndByteOrderMark",
                 "\xef\xbb\xbfSheet,Name,X1,Y1,X2,Y2\n1,Ann,,,,\n2,\"O\"\"Neil, Ben\",1,2,\"7,5\","
                 "\"8\"\n",
                 ',', 2, "O\"Neil, Ben", "7,5", "8"},
        Readable{"ShortRowsEmptyRowsAndEmptyTrailingColumns",
                 "sheet,name,x1,y1,x2,y2,,\n\n1,Ann\n,,,,,,,\n2,Bob,1,2,7\n", ',', 2, "Bob", "7",
                 ""},
        Readable{"NamesInAnyScript", "sheet,name,x1,y1,x2,y2\n1,Zoë,,,,\n2,李雷,,,9,9\n", ',', 2,
                 "李雷", "9", "9"},
        Readable{"NotUtf8ReadAsWindows1252", "sheet,name,x1,y1,x2,y2\n1,Ann\n2,Ren\xe9\x80,,,9,9\n",
                 ',', 2, "René€", "9", "9", false, TextEncoding::Windows1252},
        Readable{
            "Utf16LittleEndianWithTabsAsExcelSavesUnicodeText",
            Utf16(u"sheet\tname\tx1\ty1\tx2\ty2\r\n1\tAnn\r\n2\tLi, 李\t1\t2\t7,5\t8\r\n", false),
            '\t', 2, "Li, 李", "7,5", "8", false, TextEncoding::Utf16LittleEndian},
        Readable{"Utf16BigEndianWithAPairForOneCharacter",
                 Utf16(u"sheet,name,x1,y1,x2,y2\n1,Ann\n2,Bo \U0001F600,,,3,4\n", true), ',', 2,
                 "Bo \U0001F600", "3", "4", false, TextEncoding::Utf16BigEndian},
        Readable{"TabsFromTheHeaderLine",
                 "sheet\tname\tx1\ty1\tx2\ty2\n1\tAnn\n2\tBo; Li\t\t\t7,5\t8\n", '\t', 2, "Bo; Li",
                 "7,5", "8"},
        Readable{"CarriageReturnsAloneEndLines", "sheet,name,x1,y1,x2,y2\r1,Ann\r\r2,Bob,1,2,7,8\r",
                 ',', 2, "Bob", "7", "8"},
        Readable{"LineBreakInAQuotedNameIsASpace",
                 "sheet,name,x1,y1,x2,y2\n1,\"Ann\nLee\"\n2,\"Bo\r\nSmith\",1,2,7,8\n", ',', 2,
                 "Bo Smith", "7", "8"},
        Readable{"SetLineOfThisSet",
                 ThisSetLine() + "\nsheet,name,x1,y1,x2,y2\n1,Ann\n2,Bob,,,7,8\n", ',', 2, "Bob",
                 "7", "8", true},
        Readable{"SetLinePaddedAndQuotedByASpreadsheet",
                 "\"" + ThisSetLine() +
                     "\";;;;;\r\nsheet;name;x1;y1;x2;y2\r\n1;Ann\r\n2;Bob;;;7,5;8\r\n",
                 ';', 2, "Bob", "7,5", "8", true},
        Readable{"SetCodeTypedByHandInAnyCase",
                 TypedByHand() + "\nsheet,name,x1,y1,x2,y2\n1,Ann\n2,Bob,,,7,8\n", ',', 2, "Bob",
                 "7", "8", true}),
    [](const testing::TestParamInfo<Readable> &info) { return std::string(info.param.name); });

// A file that must be refused, with the whole English message, so that the place, the column's
// name and the reason are all pinned.
struct Refused {
  const char *name;
  std::string file;
  std::string message;
  friend void PrintTo(const Refused &c, std::ostream *out) { *out << c.name; }
};

class RefuseAnswersTest : public testing::TestWithParam<Refused> {};

TEST_P(RefuseAnswersTest, NamesLineAndColumn) {
  const Refused &c = GetParam();
  const auto read = ReadAnswers(c.file, ThreePupilsTwoExercises());
  // Stops the test here if the file was read after all, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<CsvFault>(read));
  EXPECT_EQ(FaultText(std::get<CsvFault>(read), 2), c.message);
}

// The set line is checked before the header: the file for EZN2-NSKA also has a column too many,
// yet the wrong set is what gets reported. A UTF-8 byte-order mark rules out the fallback to
// Windows-1252, so a stray E9 is refused there. In HalfAUtf16Pair the bytes 3D D8 are the first
// half of a pair, and substr(2) drops the second text's byte-order mark. NulByte gives its length,
// 23 bytes of header line and 10 of row, because a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, RefuseAnswersTest,
    testing::Values(
        Refused{"Empty", "",
                "line 1, column 1 (sheet): the header 'sheet,name,x1,y1,…' is missing"},
        Refused{"NoHeader", "1,Ann,3,4,5,6\n",
                "line 1, column 1 (sheet): the header 'sheet,name,x1,y1,…' is missing"},
        Refused{"WrongHeader", "sheet,name,x1,y1,x3,y2\n",
                "line 1, column 5 (x2): the header should name 'x2' here, not 'x3'"},
        Refused{"HeaderTooShort", "sheet,name,x1,y1\n",
                "line 1, column 5 (x2): the header ends before 'x2'"},
        Refused{"HeaderWithMoreExercises", "sheet,name,x1,y1,x2,y2,x3,y3\n",
                "line 1, column 7: more answers than exercises: the set has 2, yet the header has "
                "'x3'"},
        Refused{"RowWithMoreAnswers", "sheet,name,x1,y1,x2,y2\n1,Ann,1,2,3,4\n2,Bob,1,2,3,4,5\n",
                "line 3, column 7: more answers than exercises: the set has 2"},
        Refused{"SheetZero", "sheet,name,x1,y1,x2,y2\n0,Ann,1,2,3,4\n",
                "line 2, column 1 (sheet): the sheet should be a number from 1 to 3, not '0'"},
        Refused{"SheetPastTheSet", "sheet,name,x1,y1,x2,y2\n1,Ann\n4,Bob\n",
                "line 3, column 1 (sheet): the sheet should be a number from 1 to 3, not '4'"},
        Refused{"SheetNotANumber", "sheet,name,x1,y1,x2,y2\n2a,Ann\n",
                "line 2, column 1 (sheet): the sheet should be a number from 1 to 3, not '2a'"},
        Refused{"SheetMissing", "sheet,name,x1,y1,x2,y2\n,Ann,1,2\n",
                "line 2, column 1 (sheet): the sheet should be a number from 1 to 3, not ''"},
        Refused{"SheetTwice", "sheet,name,x1,y1,x2,y2\n2,Ann\n1,Bob\n\n2,Cy\n",
                "line 5, column 1 (sheet): sheet 2 is here a second time (first on line 2)"},
        Refused{"ByteThatWindows1252LeavesUndefined", "sheet,name,x1,y1,x2,y2\n1,An\xe9\x81,1,2\n",
                "line 2, column 2 (name): bytes that are not text"},
        Refused{"Utf8ByteOrderMarkOnBytesThatAreNot",
                "\xef\xbb\xbfsheet,name,x1,y1,x2,y2\n1,Ann\n2,An\xe9,1,2\n",
                "line 3, column 2 (name): bytes that are not text"},
        Refused{"HalfAUtf16Pair",
                Utf16(u"sheet,name,x1,y1,x2,y2\n1,Ann\n2,Bo", false) + "\x3d\xd8" +
                    Utf16(u",1,2\n", false).substr(2),
                "line 3, column 2 (name): bytes that are not text"},
        Refused{"OddByteAtTheEndOfUtf16", Utf16(u"sheet,name,x1,y1,x2,y2\n1,Ann", false) + "x",
                "line 2, column 2 (name): bytes that are not text"},
        Refused{"AnotherSetsFile", SetLine(AnotherSet()) + "\nsheet,name,x1,y1,x2,y2\n1,Ann,1,2\n",
                "line 1: these are the answers of set " + SetCodeText(AnotherSet()) +
                    ", not of set " + SetCodeText(ThreePupilsTwoExercises())},
        Refused{"AnotherSetsFileOfAnotherSize",
                "Vorlane answers for set EZN2-NSKA\nsheet,name,x1,y1,x2,y2,x3,y3\n",
                "line 1: these are the answers of set EZN2-NSKA, not of set " +
                    SetCodeText(ThreePupilsTwoExercises())},
        Refused{"AnOldSeedOfAnotherSet",
                "Vorlane answers for set 4000000000\nsheet,name,x1,y1,x2,y2\n",
                "line 1: these are the answers of set 4000000000, not of set " +
                    SetCodeText(ThreePupilsTwoExercises())},
        Refused{"SetLineWithoutACode", "Vorlane answers for set banana\nsheet,name,x1,y1,x2,y2\n",
                "line 1: 'banana' is not a set code"},
        Refused{"SetLineWithoutAHeader", ThisSetLine() + "\n1,Ann,1,2\n",
                "line 2, column 1 (sheet): the header 'sheet,name,x1,y1,…' is missing"},
        Refused{"SetLineAlone", ThisSetLine() + "\n",
                "line 2, column 1 (sheet): the header 'sheet,name,x1,y1,…' is missing"},
        Refused{"LineCountedAcrossCarriageReturns",
                "sheet,name,x1,y1,x2,y2\r1,\"Ann\rSmith\",1,2\r\n9,Bob\r",
                "line 4, column 1 (sheet): the sheet should be a number from 1 to 3, not '9'"},
        Refused{"NulByte", std::string("sheet,name,x1,y1,x2,y2\n1,Ann,1,\0\n", 33),
                "line 2, column 4 (y1): bytes that are not text"},
        Refused{"ControlCharacter", "sheet,name,x1,y1,x2,y2\n1,Ann,1,2,\x07\n",
                "line 2, column 5 (x2): bytes that are not text"},
        Refused{"LineCountedAcrossQuotedLineBreak",
                "sheet,name,x1,y1,x2,y2\n1,\"Ann\nSmith\",1,2\n9,Bob\n",
                "line 4, column 1 (sheet): the sheet should be a number from 1 to 3, not '9'"},
        Refused{"UnclosedQuote", "sheet,name,x1,y1,x2,y2\n1,\"Ann,1,2\n",
                "line 2, column 2 (name): a quote is not closed"}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

// A file on its way to marking, which ends in either a refusal or a list of warnings. A case with
// a refusal leaves the warnings empty, as they are not looked at.
struct ToMark {
  const char *name;
  std::string file;
  std::string refusal;  // or, when empty, the warnings
  std::vector<std::string> warnings;
  friend void PrintTo(const ToMark &c, std::ostream *out) { *out << c.name; }
};

class ReadAnswersToMarkTest : public testing::TestWithParam<ToMark> {};

std::string English(const Message &message) {
  return catalogue::Worded(message, catalogue::kEnglish);
}

// Covers the step after ReadAnswers: a file can be well formed and still be refused for having
// nothing to mark, and one that is accepted may carry remarks on how it was taken.
TEST_P(ReadAnswersToMarkTest, RefusesWhatHasNothingToMarkAndWarnsOfHowItWasRead) {
  const ToMark &c = GetParam();
  // The name serves the messages, which quote it; the contents are passed in as text.
  const auto read = ReadAnswersToMark(c.file, "class.csv", ThreePupilsTwoExercises());
  if (!c.refusal.empty()) {
    ASSERT_TRUE(std::holds_alternative<Message>(read));
    EXPECT_EQ(English(std::get<Message>(read)), c.refusal);
    return;
  }
  // As above, the refusal is read from the variant only if the assertion fails.
  ASSERT_TRUE(std::holds_alternative<AnswersToMark>(read)) << English(std::get<Message>(read));
  std::vector<std::string> warnings;
  for (const Message &warning : std::get<AnswersToMark>(read).warnings)
    warnings.push_back(English(warning));
  // Compares the whole list, so an extra warning or another order fails, and an empty list demands
  // that there be none.
  EXPECT_EQ(warnings, c.warnings);
}

// One filled cell is enough to mark: in ThisSetsFile that is Bob's y2 alone. A fault from
// ReadAnswers comes through with the file's name in front. Reading as Windows-1252 brings a
// warning because it is a fallback, while UTF-16 brings none of its own; the Utf16 case is warned
// about only for its lack of a set line.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadAnswersToMarkTest,
    testing::Values(ToMark{"TheTemplateAsItWasMade",
                           AnswersTemplate(ThreePupilsTwoExercises()),
                           "no answers in class.csv",
                           {}},
                    ToMark{
                        "HeaderOnly", "sheet,name,x1,y1,x2,y2\r\n", "no answers in class.csv", {}},
                    ToMark{"NamesButNoAnswers",
                           ThisSetLine() + "\nsheet,name,x1,y1,x2,y2\n1,Ann,,,,\n2,Bob\n",
                           "no answers in class.csv",
                           {}},
                    ToMark{"AFault",
                           "sheet,name,x1,y1\n",
                           "class.csv, line 1, column 5 (x2): the header ends before 'x2'",
                           {}},
                    ToMark{"ThisSetsFile",
                           ThisSetLine() + "\nsheet,name,x1,y1,x2,y2\n1,Ann,,,,\n2,Bob,,,,5\n",
                           "",
                           {}},
                    ToMark{"NoSetLine",
                           "sheet,name,x1,y1,x2,y2\n2,Bob,1,2\n",
                           "",
                           {"class.csv names no set code: it was marked as set " +
                            SetCodeText(ThreePupilsTwoExercises()) + "."}},
                    ToMark{"Windows1252",
                           ThisSetLine() + "\nsheet,name,x1,y1,x2,y2\n2,Ren\xe9,1,2\n",
                           "",
                           {"class.csv is not UTF-8 text: it was read as Windows-1252."}},
                    ToMark{"Utf16",
                           Utf16(u"sheet\tname\tx1\ty1\tx2\ty2\n2\tRené\t1\t2\n", false),
                           "",
                           {"class.csv names no set code: it was marked as set " +
                            SetCodeText(ThreePupilsTwoExercises()) + "."}}),
    [](const testing::TestParamInfo<ToMark> &info) { return std::string(info.param.name); });

// The set's language on its set line, as the template writes it, a teacher types it or a
// spreadsheet keeps it; what a file names no language by.
struct LanguageCase {
  const char *name;
  // Put straight in front of the header, so it has to end with its own line break, or be empty for
  // a file without a set line.
  std::string firstLine;  // before the header
  // Nothing where the file has no set line or names a language the catalogue lacks; neither is a
  // fault.
  std::optional<std::string> language;
  friend void PrintTo(const LanguageCase &c, std::ostream *out) { *out << c.name; }
};

// The language is not part of the set code, so a file made with these options still belongs to the
// set the tests read against.
SetOptions InLanguage(const char *language) {
  SetOptions options = ThreePupilsTwoExercises();
  options.language = language;
  return options;
}

class SetLineLanguage : public testing::TestWithParam<LanguageCase> {};

// The options passed in keep their default language throughout, so what is read must come from the
// file, and a file in another language than the options is not refused for it.
TEST_P(SetLineLanguage, IsReadWithTheSet) {
  const LanguageCase &c = GetParam();
  const auto read =
      ReadAnswers(c.firstLine + "sheet,name,x1,y1,x2,y2\n1,Ann,1,2\n", ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read)) << FaultText(std::get<CsvFault>(read), 2);
  EXPECT_EQ(std::get<AnswersFile>(read).language, c.language);
}

// A set line without a language means English, whereas no set line at all means unknown, so the
// two must stay apart. "( DE )" shows that spaces inside the brackets and capitals are accepted
// and that the result is in lower case.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetLineLanguage,
    testing::Values(
        LanguageCase{"GermanAsTheTemplateWritesIt", SetLine(InLanguage("de")) + "\n", "de"},
        LanguageCase{"FrenchAsTheTemplateWritesIt", SetLine(InLanguage("fr")) + "\n", "fr"},
        LanguageCase{"SpanishPaddedByASpreadsheet", SetLine(InLanguage("es")) + ",,,,\n", "es"},
        LanguageCase{"TheBuildsPseudoLanguage", SetLine(InLanguage("pseudo")) + "\n", "pseudo"},
        LanguageCase{"TypedByHandInCapitals", "vorlane answers ( DE ) for " + TypedByHand() + "\n",
                     "de"},
        LanguageCase{"AnEnglishSetsLineAsEveryLineWasBefore", ThisSetLine() + "\n", "en"},
        LanguageCase{
            "ALanguageTheCatalogueHasNot",
            "Vorlane answers (xx) for set " + SetCodeText(ThreePupilsTwoExercises()) + "\n",
            std::nullopt},
        LanguageCase{"NoSetLine", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetLine, NamesALanguageOtherThanEnglishBeforeTheSetWhereTheCodeIsReadAsBefore) {
  const std::string code = SetCodeText(ThreePupilsTwoExercises());
  // English is left unnamed, which matches how the reader takes a set line without a language.
  EXPECT_EQ(SetLine(InLanguage("en")), "Vorlane answers for set " + code);
  EXPECT_EQ(SetLine(InLanguage("de")), "Vorlane answers (de) for set " + code);
  // Ends as a line without a language does: a reader that takes the code after the last
  // "set" finds it there.
  EXPECT_TRUE(SetLine(InLanguage("es")).ends_with(" for set " + code));
  // A German set's file is not taken for another set's, and is still refused as one.
  SetOptions other = AnotherSet();
  // The message is expected to quote the code of AnotherSet(), which has the default language, so
  // the language must not find its way into the code or the refusal.
  other.language = "de";
  const auto refused = ReadAnswers(SetLine(other) + "\nsheet,name,x1,y1,x2,y2\n1,Ann,1,2\n",
                                   ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<CsvFault>(refused));
  EXPECT_EQ(
      FaultText(std::get<CsvFault>(refused), 2),
      "line 1: these are the answers of set " + SetCodeText(AnotherSet()) + ", not of set " + code);
}

// The three arguments are ranked: the language asked for, then the one the file names, then the
// program's own.
TEST(MarkingLanguage, IsTheOneAskedForElseTheFilesElseTheProgramsOwn) {
  AnswersFile german;
  german.language = "de";
  // A default AnswersFile names no language, as when a file has no set line.
  const AnswersFile unnamed;
  EXPECT_EQ(MarkingLanguage("fr", german, "es"), "fr");
  EXPECT_EQ(MarkingLanguage(std::nullopt, german, "es"), "de");
  EXPECT_EQ(MarkingLanguage(std::nullopt, unnamed, "es"), "es");
  // English counts as a request like the others; it must not be mistaken for nothing asked and
  // give way to "es".
  EXPECT_EQ(MarkingLanguage("en", unnamed, "es"), "en");
}

// Whether a comma needs quotes depends on the delimiter: "1,5" is quoted in a comma file and left
// bare in a semicolon one. A quote inside the field is doubled and the whole wrapped, and a
// leading space is enough to call for quotes.
TEST(CsvField, QuotesOnlyWhatASpreadsheetWouldMisread) {
  EXPECT_EQ(CsvField("Ann", ','), "Ann");
  EXPECT_EQ(CsvField("1,5", ','), "\"1,5\"");
  EXPECT_EQ(CsvField("1,5", ';'), "1,5");
  EXPECT_EQ(CsvField("say \"hi\"", ';'), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField(" 7", ','), "\" 7\"");
}

}  // namespace
}  // namespace vorlane::sheets

namespace vorlane::sheets {
namespace {

// The line break at the end closes the last row and does not start an empty one. Two tabs in a row
// keep their empty cell, so the 5 stays in Bob's third column.
TEST(ReadPastedCells, RowsByLineCellsByTabAsSpreadsheetsCopyThem) {
  EXPECT_EQ(ReadPastedCells("Ann\t3\t4\r\nBob\t\t5\r\n"),
            (std::vector<std::vector<std::string>>{{"Ann", "3", "4"}, {"Bob", "", "5"}}));
  // A single copied cell may come without a line break and is still a row.
  EXPECT_EQ(ReadPastedCells("7"), (std::vector<std::vector<std::string>>{{"7"}}));
  // Empty text gives no rows, not one row with an empty cell.
  EXPECT_TRUE(ReadPastedCells("").empty());
}

}  // namespace
}  // namespace vorlane::sheets
