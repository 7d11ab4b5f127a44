// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include <gtest/gtest.h>

#include "csv_text.h"

namespace vorlane::sheets {
namespace {

SetOptions ThreePupilsTwoExercises() {
  SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  return options;
}

TEST(AnswersTemplate, HasTheHeaderAndOneNumberedEmptyRowPerSheet) {
  EXPECT_EQ(AnswersTemplate(ThreePupilsTwoExercises()),
            "sheet,name,x1,y1,x2,y2\n1,,,,,\n2,,,,,\n3,,,,,\n");
  const auto read =
      ReadAnswers(AnswersTemplate(ThreePupilsTwoExercises()), ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read));
  EXPECT_EQ(std::get<AnswersFile>(read).rows.size(), 3u);
  EXPECT_FALSE(HasTypedAnswers(AnswersTemplate(ThreePupilsTwoExercises())));
}

struct Readable {
  const char *name;
  const char *file;
  char delimiter;
  int sheet;
  const char *pupil;
  const char *x2;
  const char *y2;
  friend void PrintTo(const Readable &c, std::ostream *out) { *out << c.name; }
};

class ReadAnswersTest : public testing::TestWithParam<Readable> {};

TEST_P(ReadAnswersTest, ReadsTheSecondRowAsTyped) {
  const Readable &c = GetParam();
  const auto read = ReadAnswers(c.file, ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<AnswersFile>(read)) << FaultText(std::get<CsvFault>(read), 2);
  const AnswersFile &answers = std::get<AnswersFile>(read);
  EXPECT_EQ(answers.delimiter, c.delimiter);
  ASSERT_EQ(answers.rows.size(), 2u);
  const AnswerRow &row = answers.rows[1];
  EXPECT_EQ(row.sheet, c.sheet);
  EXPECT_EQ(row.name, c.pupil);
  EXPECT_EQ(row.x[1], c.x2);
  EXPECT_EQ(row.y[1], c.y2);
  EXPECT_TRUE(HasTypedAnswers(c.file));
}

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
                 "李雷", "9", "9"}),
    [](const testing::TestParamInfo<Readable> &info) { return std::string(info.param.name); });

struct Refused {
  const char *name;
  std::string file;
  const char *message;
  friend void PrintTo(const Refused &c, std::ostream *out) { *out << c.name; }
};

class RefuseAnswersTest : public testing::TestWithParam<Refused> {};

TEST_P(RefuseAnswersTest, NamesLineAndColumn) {
  const Refused &c = GetParam();
  const auto read = ReadAnswers(c.file, ThreePupilsTwoExercises());
  ASSERT_TRUE(std::holds_alternative<CsvFault>(read));
  EXPECT_EQ(FaultText(std::get<CsvFault>(read), 2), c.message);
}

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
                "line 1, column 7: more answers than exercises: the set has 2, the header names "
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
        Refused{"InvalidUtf8", "sheet,name,x1,y1,x2,y2\n1,An\xe9,1,2\n",
                "line 2, column 2 (name): bytes that are not text"},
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

TEST(ReadPastedCells, RowsByLineCellsByTabAsSpreadsheetsCopyThem) {
  EXPECT_EQ(ReadPastedCells("Ann\t3\t4\r\nBob\t\t5\r\n"),
            (std::vector<std::vector<std::string>>{{"Ann", "3", "4"}, {"Bob", "", "5"}}));
  EXPECT_EQ(ReadPastedCells("7"), (std::vector<std::vector<std::string>>{{"7"}}));
  EXPECT_TRUE(ReadPastedCells("").empty());
}

}  // namespace
}  // namespace vorlane::sheets
