// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "answers_file.h"
#include "class_set.h"
#include "csv_text.h"
#include "pdf_reading.h"

namespace {

using vorlane::sheets::ClassSet;
using vorlane::sheets::SheetExercise;

// SHEETS_PROGRAM has to be defined by the build as a string literal, because QStringLiteral takes
// nothing else. It names the program that the tests start as a separate process.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);

// Builds in this process the same set that the program builds from kSetOptions, so the tests can
// work out the expected crossing points without reading them from the program's output. The three
// numbers here and in kSetOptions must change together, or each expected answer belongs to a
// different set.
ClassSet TheSet() {
  vorlane::sheets::SetOptions options;
  options.pupils = 4;
  options.exercises = 5;
  options.seed = 11;
  return vorlane::sheets::MakeClassSet(options);
}

// The command-line twin of TheSet(). SetCodeOf also reads it, to work out the set code that
// messages should name.
const QStringList kSetOptions{"--pupils", "4", "--exercises", "5", "--seed", "11"};

// The cast drops any fraction. The expected texts build on this, for example by adding ".0" to the
// number, so they suit crossing points that lie on whole numbers.
int X(const SheetExercise &e) {
  return static_cast<int>(e.CrossPoint.X);
}
int Y(const SheetExercise &e) {
  return static_cast<int>(e.CrossPoint.Y);
}

// What a teacher types for a pupil who made a given slip, with the verdict Vorlane gives.
struct Planted {
  QString x;
  QString y;
  // The exact text expected in the report's verdict column, empty for an unanswered exercise.
  QString verdict;
  // The slip the report should name. It can differ from the one asked of Plant, so expectations
  // must be built from this field and not from the request.
  QString slip;
};

// Turns a slip's name into the cells to type and the verdict and slip they should earn. A swap
// that would land on the right answer for this exercise is not planted: control falls through to
// the last line and the result is "close" instead.
Planted Plant(const QString &slip, const SheetExercise &e) {
  const QString x = QString::number(X(e));
  const QString y = QString::number(Y(e));
  // One decimal and a decimal point whatever the locale, since %1 without L formats in the C
  // locale: 5 becomes "5.0". Runs whose verdicts are compared with this text need a locale with a
  // decimal point.
  const auto missBy = [](double distance) {
    return QStringLiteral("You are within %1 of the answer").arg(distance, 0, 'f', 1);
  };
  // Mirrors X about 10. With X = 7 the pupil types 13, and the miss is |20 - 14| = 6, shown as
  // "6.0". At X = 10 the mirrored point is the crossing itself, so there would be no slip to find.
  if (slip == "angles-swapped" && X(e) != 10)
    return {QString::number(20 - X(e)), y, missBy(std::abs(20 - 2 * X(e))), slip};
  // With the crossing at (7, 4) the pupil types (4, 7) and misses by hypot(3, -3), shown as "4.2".
  // Equal coordinates would make the swapped answer right.
  if (slip == "x-y-swapped" && X(e) != Y(e))
    return {y, x, missBy(std::hypot(X(e) - Y(e), Y(e) - X(e))), slip};
  // A step of 3 across and 4 down is the 3-4-5 triangle, so the miss is exactly 5 for any
  // exercise.
  if (slip == "off") return {QString::number(X(e) + 3), QString::number(Y(e) - 4), missBy(5), slip};
  // X stays right here, so one unreadable cell has to be enough to spoil the pair.
  if (slip == "not-a-number") return {x, "about " + y, "Your X or Y isn't a number.", slip};
  if (slip == "unanswered") return {"", "", "", slip};
  // Right answers are typed untidily, as " 7.0" and "+4" for (7, 4), so marking must accept a
  // leading space, a trailing ".0" and a plus sign.
  if (slip == "right") return {" " + x + ".0", "+" + y, "Right! Well Done!!", slip};
  // Reached for "close", for the two swaps that would have been right, and for any name not listed
  // above. One unit up gives a miss of 1.0.
  return {x, QString::number(Y(e) + 1), missBy(1), "close"};
}

// Indexed by sheet number less one, then exercise number less one. The totals expected below come
// from this table: 5 + 0 + 1 + 0 = 6 right and 5 + 4 + 5 + 0 = 14 done. Changing a cell means
// changing the summary, markbook and exercise figures too.
const std::vector<std::vector<QString>> kPlanted = {
    {"right", "right", "right", "right", "right"},
    {"angles-swapped", "x-y-swapped", "close", "off", "unanswered"},
    {"not-a-number", "right", "x-y-swapped", "angles-swapped", "close"},
    {"unanswered", "unanswered", "unanswered", "unanswered", "unanswered"},
};
// One name per sheet, in sheet order: a plain one, one with a comma that needs quoting in CSV, one
// beyond ASCII, and an empty one for the sheet without answers.
const QStringList kNames{"Ann Lee", "O'Neil, Ben", "Zoë", ""};

// A file that cannot be opened gives the same empty bytes as an empty file, so a missing report
// shows up as a failed comparison in the caller.
QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Replaces whatever the file held. The QFILE is closed when the function returns, so the bytes are
// on hand for the program started next.
bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The fields are copied into strings of their own, so the rows outlive the bytes. Text that
// ReadCsv refuses gives no rows, which the callers' checks on the number of rows then catch.
std::vector<std::vector<std::string>> CsvRows(const QByteArray &bytes) {
  const auto read = vorlane::sheets::ReadCsv(std::string_view(bytes.constData(), bytes.size()));
  std::vector<std::vector<std::string>> rows;
  if (const auto *csv = std::get_if<vorlane::sheets::CsvText>(&read))
    for (const auto &row : csv->rows) rows.push_back(row.fields);
  return rows;
}

// Lists files and not folders, sorted by name, so expected lists must be in that order too:
// "class-key.pdf" comes before "class.pdf" because '-' sorts before '.'.
QStringList Files(const QString &folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray SetLineOf(const ClassSet &set) {
  return QByteArray::fromStdString(vorlane::sheets::SetLine(set.options));
}

// The answers file's first lines, as the set's template has them: its set line and header.
QByteArray TemplateTop(const ClassSet &set) {
  // The header is written out for five exercises, so it fits TheSet() and no set of another size.
  return SetLineOf(set) + "\nsheet,name,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5\n";
}

// A row for sheet 1 with its first answer right, X and Y as typed.
QByteArray RightRow(const QString &name) {
  const ClassSet set = TheSet();
  const SheetExercise &e = set.sheets[0].exercises[0];
  // The name is pasted in unquoted, so a caller whose name holds a comma or line break must bring
  // its own quotes. It must not hold a marker such as %2, which the next arg() would fill. The row
  // stops after the first answer, leaving the other four exercises blank.
  return QStringLiteral("1,%1,%2,%3\n").arg(name).arg(X(e)).arg(Y(e)).toUtf8();
}

// Text as UTF-16 with its byte-order mark, as Excel saves "Unicode text".
QByteArray Utf16(const QString &text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
  // QChar is one UTF-16 code unit, so a character outside the basic plane goes out as its two
  // surrogates in order, without special handling.
  for (const QChar c : text) {
    const char high = static_cast<char>(c.unicode() >> 8);
    const char low = static_cast<char>(c.unicode() & 0xff);
    // Each byte is added with its length given. The high byte of a Latin letter is zero and would
    // end a C string before it was copied.
    bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                       : QByteArray{&low, 1} + QByteArray{&high, 1};
  }
  return bytes;
}

// Works out the code of the set that these options make. All three options must be present with a
// value after each: for an absent one indexOf gives -1, and the first element would be read as its
// value.
QString SetCodeOf(const QStringList &options) {
  vorlane::sheets::SetOptions set;
  set.pupils = options[options.indexOf("--pupils") + 1].toInt();
  set.exercises = options[options.indexOf("--exercises") + 1].toInt();
  set.seed = options[options.indexOf("--seed") + 1].toUInt();
  return QString::fromStdString(vorlane::sheets::SetCodeText(set));
}

}  // namespace

// Each test runs the program in a fresh temporary folder and checks its exit code, its messages
// and the files it leaves, against answers worked out from TheSet(). Qt Test runs every private
// slot as a test and pairs a slot ending in _data with the test of the same name, which then runs
// once per row.
class MarkingOutputTest : public QObject {
  Q_OBJECT

 private slots:
  // Follows a class through its whole course: the program makes the set, its answers file is
  // filled with kPlanted's slips, the program marks it, and then the CSV report, the markbook and
  // the PDF are checked against the same plan.
  void aSetFilledFromItsKeyWithPlantedSlipsIsMarkedSlipBySlip() {
    QTemporaryDir folder;
    QCOMPARE(RunProgram(kProgram, kSetOptions + QStringList{"--output", "class"}, folder.path())
                 .exitCode,
             0);
    const QString answersPath = folder.filePath("class-answers.csv");
    auto rows = CsvRows(ReadFile(answersPath));
    // The set line, the header and a row for each of the four sheets.
    QCOMPARE(rows.size(), size_t(6));
    QCOMPARE(rows[0], std::vector<std::string>{vorlane::sheets::SetLine(TheSet().options)});
    QCOMPARE(QString::fromStdString(rows[1][0] + "," + rows[1][1] + "," + rows[1][2] + "," +
                                    rows[1].back()),
             QStringLiteral("sheet,name,x1,y5"));

    // Filled in the order the sheets came back, not the order they were printed.
    const ClassSet set = TheSet();
    // Keyed by sheet and exercise, both counted from 1, because the report's order differs from
    // the order of filling.
    std::map<std::pair<int, int>, Planted> expected;
    const QList<QByteArray> lines = ReadFile(answersPath).split('\n');
    // The set line and header are kept as the program wrote them, so the file still names the set
    // it is marked against.
    QByteArray filled = lines[0] + '\n' + lines[1] + '\n';
    for (const int sheet : {3, 1, 4, 2}) {
      std::vector<std::string> fields{std::to_string(sheet), kNames[sheet - 1].toStdString()};
      for (int i = 0; i < 5; ++i) {
        const Planted planted = Plant(kPlanted[sheet - 1][i], set.sheets[sheet - 1].exercises[i]);
        expected[{sheet, i + 1}] = planted;
        fields.push_back(planted.x.toStdString());
        fields.push_back(planted.y.toStdString());
      }
      filled += QByteArray::fromStdString(vorlane::sheets::CsvLine(fields, ','));
    }
    QVERIFY(WriteFile(answersPath, filled));

    // The locale is fixed because it decides the decimal sign in verdicts: under a German one the
    // same miss reads "0,5" and not "0.5".
    const Run run = RunProgram(kProgram, kSetOptions + QStringList{"--mark", "class-answers.csv"},
                               folder.path(), {"LC_ALL=en_GB.UTF-8"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Marked 4 sheets: 6 right of 14 done. Wrote "
                            "class-report.pdf, class-report.csv and class-markbook.csv.\n"));
    QCOMPARE(run.err, QString());

    rows = CsvRows(ReadFile(folder.filePath("class-report.csv")));
    // Every exercise of the four sheets has a row, the unanswered ones included.
    QCOMPARE(rows.size(), size_t(1 + 4 * 5));
    QCOMPARE(rows[0], (std::vector<std::string>{"sheet", "name", "exercise", "crossing_x",
                                                "crossing_y", "x", "y", "verdict", "slip"}));
    // Counted from the slips really planted, not from kPlanted, since a swap may have turned into
    // "close". The chart check below uses these counts.
    std::map<QString, int> slips;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const auto &row = rows[r];
      QCOMPARE(row.size(), size_t(9));
      const int sheet = std::stoi(row[0]);
      const int exercise = std::stoi(row[2]);
      const SheetExercise &e = set.sheets[sheet - 1].exercises[exercise - 1];
      // Looked up by the numbers in the row itself, so a row is checked against its own exercise
      // wherever it stands.
      const Planted &planted = expected.at({sheet, exercise});
      QCOMPARE(QString::fromStdString(row[1]), kNames[sheet - 1]);
      QCOMPARE(std::stoi(row[3]), X(e));
      QCOMPARE(std::stoi(row[4]), Y(e));
      // The report repeats the cell as typed, with its space, plus sign or ".0", not the number
      // read from it.
      QCOMPARE(QString::fromStdString(row[5]), planted.x);
      QCOMPARE(QString::fromStdString(row[6]), planted.y);
      QCOMPARE(QString::fromStdString(row[7]), planted.verdict);
      QCOMPARE(QString::fromStdString(row[8]), planted.slip);
      ++slips[planted.slip];
    }

    // The markbook: a line a pupil, by sheet number, the percent of the sheet's five.
    const QByteArray markbook = ReadFile(folder.filePath("class-markbook.csv"));
    QVERIFY(markbook.startsWith("\xEF\xBB\xBFsheet,name,right,done,percent\n"));
    // mid(3) cuts off the three bytes of the byte-order mark. The percent is of all five
    // exercises, so 1 right gives 20. Four answers with none right give 0, while a sheet with
    // nothing done has an empty percent.
    QCOMPARE(CsvRows(markbook.mid(3)),
             (std::vector<std::vector<std::string>>{{"sheet", "name", "right", "done", "percent"},
                                                    {"1", "Ann Lee", "5", "5", "100"},
                                                    {"2", "O'Neil, Ben", "0", "4", "0"},
                                                    {"3", "Zoë", "1", "5", "20"},
                                                    {"4", "", "0", "0", ""}}));

    const QString pdf = folder.filePath("class-report.pdf");
    const QString text = PdfPageTexts(pdf).join('\n');
    QVERIFY(text.contains("Class report: Vorlane class sheets"));
    QVERIFY(text.contains("4 sheets marked: 6 answers right of 14 done."));
    const QString firstPage = PdfPageTexts(pdf).front();
    // The summary, by sheet number and again by score, lowest first: number, name, right,
    // done, percent of the sheet's five, and the flag under half right.
    const QStringList summary{"3 Zoë 1 5 20% under half", "1 Ann Lee 5 5 100%",
                              "2 O'Neil, Ben 0 4 0% under half"};
    QStringList summaryLines;
    // Text taken from a PDF has runs of spaces between columns; simplified() makes each run one
    // space. Lines that match no summary row are passed over, and the rest stay in page order.
    for (const QString &line : firstPage.split('\n'))
      if (const QString words = line.simplified(); std::any_of(
              summary.begin(), summary.end(), [&](const QString &row) { return words == row; }))
        summaryLines += words;
    // Sheets 1, 2, 3 by number, then sheets 2, 3, 1 by score: 0%, 20%, 100%. Sheet 4 is in neither
    // list, as the next check finds it in a line of its own.
    QCOMPARE(summaryLines,
             (QStringList{summary[1], summary[2], summary[0], summary[2], summary[0], summary[1]}));
    QVERIFY2(firstPage.contains("Sheet 4: no answers"), qPrintable(firstPage));
    // The slip chart leaves out what is right, and counts what is not.
    QVERIFY(!QRegularExpression(QStringLiteral("^\\s*right\\s+\\d+\\s*$"),
                                QRegularExpression::MultilineOption)
                 .match(firstPage)
                 .hasMatch());
    slips.erase("right");
    // Unanswered exercises count as well: one on sheet 2 and four on sheet 4 should give the line
    // "unanswered 5".
    for (const auto &[slip, count] : slips) {
      const QRegularExpression bar(
          QStringLiteral("^\\s*%1\\s+%2\\s*$").arg(QRegularExpression::escape(slip)).arg(count),
          QRegularExpression::MultilineOption);
      QVERIFY2(bar.match(firstPage).hasMatch(), qPrintable(slip));
    }
    // Sheets 1 and 3 have exercise 2 right and sheet 2 has it wrong. The blank sheet 4 is not
    // among those done, hence 2 of 3 and not 2 of 4.
    QVERIFY(QRegularExpression(QStringLiteral("Exercise 2\\s+2 of 3 right \\(67%\\)"))
                .match(text)
                .hasMatch());
    QVERIFY(text.contains("Sheet 2: O'Neil, Ben"));
    QVERIFY(text.contains("0 right, 4 done"));
    QVERIFY(text.contains("You are within 5.0 of the answer"));
    QCOMPARE(PdfInfo(pdf, "Title"),
             "Vorlane class report, set code " +
                 QString::fromStdString(vorlane::sheets::SetCodeText(TheSet().options)));
  }

  void theChartsAreDrawnFromTheMarks_data() {
    QTest::addColumn<int>("offBy");
    QTest::addColumn<bool>("missed");
    QTest::newRow("an answer 5 off") << 5 << true;
    QTest::newRow("a right answer") << 0 << false;
  }
  // Bars and columns leave no text to search for, so this test renders the report's page and
  // measures runs of dark pixels across and down.
  void theChartsAreDrawnFromTheMarks() {
    QFETCH(int, offBy);
    QFETCH(bool, missed);
    QTemporaryDir folder;
    const ClassSet set = TheSet();
    const SheetExercise &e = set.sheets[0].exercises[0];
    // Scales the 3-4-5 triangle: 5 gives steps of 3 and 4, and 0 gives the crossing itself.
    // Multiplying before dividing keeps the integer arithmetic exact. The other four exercises
    // have no cells and count as blank.
    QVERIFY(WriteFile(folder.filePath("a.csv"),
                      QStringLiteral("sheet,name,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5\n1,Ann,%1,%2\n")
                          .arg(X(e) + offBy * 3 / 5)
                          .arg(Y(e) + offBy * 4 / 5)
                          .toUtf8()));
    QCOMPARE(
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path()).exitCode,
        0);
    const QImage page = RenderPage(folder.filePath("a-report.pdf"), 1, 72, folder.path());
    QVERIFY(!page.isNull());
    // Lightness runs from 0 to 255, so pale tints and light grey lines do not count as ink.
    const auto dark = [&](int x, int y) { return page.pixelColor(x, y).lightness() < 100; };
    // The longest bar of a chart (the answer right, or the four left blank) runs most of the
    // way across, a band of ink many pixels high; text and rules are thinner.
    int thickestBand = 0;
    // A row of pixels belongs to a band when its longest unbroken dark run is over a third of the
    // page's width. On a page 600 wide, rows with runs of 210, 210, 50 and 210 give bands of 1, 2,
    // 0 and 1, so the thickest is 2.
    for (int y = 0, band = 0; y < page.height(); ++y) {
      int longest = 0;
      for (int x = 0, run = 0; x < page.width(); ++x) {
        run = dark(x, y) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      band = longest > page.width() / 3 ? band + 1 : 0;
      thickestBand = std::max(thickestBand, band);
    }
    QVERIFY2(thickestBand >= 6, qPrintable(QString::number(thickestBand)));
    // The miss chart's column stands only when an answer missed.
    int tallest = 0;
    // The same search turned on its side: the longest unbroken dark run down any column of pixels.
    for (int x = 0; x < page.width(); ++x) {
      for (int y = 0, run = 0; y < page.height(); ++y) {
        run = dark(x, y) ? run + 1 : 0;
        tallest = std::max(tallest, run);
      }
    }
    // Works in both directions: a miss must give a run over 80 pixels, and a page without a miss
    // must have none.
    QVERIFY2((tallest > 80) == missed, qPrintable(QString::number(tallest)));
  }

  // Builds the expected wording while filling in the answers, then looks for it in the PDF. Sheet
  // 4 gets no row at all, and the report must still list it as having no answers.
  void theReportGroupsWhoMadeEachSlipAndGivesEachPupilAFeedbackSlip() {
    QTemporaryDir folder;
    const ClassSet set = TheSet();
    // Sheet 2 has the same slip twice, to bring out the ", 2 times" wording, and "off" is on two
    // sheets, to bring out the plural.
    const std::vector<std::vector<QString>> planted = {
        {"right", "off", "angles-swapped", "right", "right"},
        {"x-y-swapped", "x-y-swapped", "not-a-number", "unanswered", "close"},
        {"off", "right", "right", "right", "right"}};
    const QStringList names{"Ann Lee", "Ben", "Cara"};
    // The distances are fixed by Plant: "close" misses by 1 and "off" by 5.
    const std::map<QString, QString> feedback{
        {"right", "Right."},
        {"angles-swapped", "You drew the angles at the wrong points: BAC at B, ABD at A."},
        {"x-y-swapped", "You wrote X and Y the wrong way round: X goes across, Y goes up."},
        {"close", "Nearly right: you were 1.0 away from where the arms cross."},
        {"off", "You were 5.0 away from where the arms cross: draw both angles again."},
        {"not-a-number", "Your X or Y isn't a number."},
        {"unanswered", "Not answered."}};
    QByteArray filled = "sheet,name,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5\n";
    std::map<QString, std::vector<std::pair<int, int>>> made;  // by slip: sheet, how often
    std::vector<QString> slips;                                // each sheet's, in order
    for (int sheet = 1; sheet <= 3; ++sheet) {
      std::vector<std::string> fields{std::to_string(sheet), names[sheet - 1].toStdString()};
      // Grows into the pupil's whole feedback as a single line: name, sheet, score, then the
      // numbered sentences. For sheet 1 the score part is "3 right of 5 (60%)", each of the five
      // exercises being worth 20 percent.
      QString slip = names[sheet - 1] + " Sheet " + QString::number(sheet) + ": ";
      int right = 0;
      QString lines;
      for (int i = 0; i < 5; ++i) {
        const Planted answer = Plant(planted[sheet - 1][i], set.sheets[sheet - 1].exercises[i]);
        fields.push_back(answer.x.toStdString());
        fields.push_back(answer.y.toStdString());
        right += answer.slip == "right";
        lines += QStringLiteral(" %1. %2").arg(i + 1).arg(feedback.at(answer.slip));
        auto &who = made[answer.slip];
        // Sheets are visited in rising order, so looking at the last entry is enough to keep one
        // entry per sheet. The second swap on sheet 2 raises its count and adds no new entry.
        if (who.empty() || who.back().first != sheet) who.push_back({sheet, 0});
        ++who.back().second;
      }
      slips.push_back(slip + QStringLiteral("%1 right of 5 (%2%)").arg(right).arg(right * 20) +
                      lines);
      filled += QByteArray::fromStdString(vorlane::sheets::CsvLine(fields, ','));
    }
    QVERIFY(WriteFile(folder.filePath("a.csv"), filled));
    QCOMPARE(
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path()).exitCode,
        0);
    // In the order drawn, each text's lines run on as one.
    const QString text = RunProgram(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-raw"), folder.filePath("a-report.pdf"), "-"})
                             .out.simplified();
    QVERIFY2(text.contains("Sheet 4: no answers"), qPrintable(text));
    for (const QString slip : {"angles-swapped", "x-y-swapped", "close", "off", "not-a-number"}) {
      const auto &who = made[slip];
      // A swap that fell back to "close" can leave its own slip without pupils; the report must
      // then have no such group.
      if (who.empty()) {
        QVERIFY2(!text.contains("(" + slip + "):"), qPrintable(slip));
        continue;
      }
      QStringList pupils;
      for (const auto &[sheet, times] : who)
        pupils += QStringLiteral("%1 (sheet %2)").arg(names[sheet - 1]).arg(sheet) +
                  (times > 1 ? QStringLiteral(", %1 times").arg(times) : QString());
      // For "off" this gives "(off): 2 pupils" followed by the pupils of sheets 1 and 3, parted by
      // a semicolon.
      const QString group = QStringLiteral("(%1): %2 %3 %4")
                                .arg(slip)
                                .arg(who.size())
                                .arg(who.size() == 1 ? "pupil" : "pupils")
                                .arg(pupils.join("; "));
      QVERIFY2(text.contains(group), qPrintable(group + "\n" + text));
    }
    for (const QString &slip : slips) QVERIFY2(text.contains(slip), qPrintable(slip + "\n" + text));
  }

  void aNameInAnyScriptIsDrawnAndKeptInTheTextLayer_data() {
    QTest::addColumn<QString>("name");
    // True when the name has characters that Liberation Sans lacks, so the PDF must hold a further
    // font.
    QTest::addColumn<bool>("fallback");
    QTest::newRow("Chinese after Latin") << QStringLiteral("Wen 李") << true;
    QTest::newRow("Korean alone") << QStringLiteral("김민수") << true;
    QTest::newRow("Japanese between Latin") << QStringLiteral("Aiko 山田 B.") << true;
    QTest::newRow("Cyrillic, which Liberation Sans has")
        << QStringLiteral("Ольга Петрова") << false;
    QTest::newRow("Greek, which Liberation Sans has") << QStringLiteral("Κώστας") << false;
  }
  void aNameInAnyScriptIsDrawnAndKeptInTheTextLayer() {
    QFETCH(QString, name);
    QFETCH(bool, fallback);
    QTemporaryDir folder;
    const ClassSet set = TheSet();
    const SheetExercise &e = set.sheets[0].exercises[0];
    QVERIFY(WriteFile(folder.filePath("a.csv"),
                      QStringLiteral("sheet,name,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5\n1,%1,%2,%3\n")
                          .arg(name)
                          .arg(X(e))
                          .arg(Y(e))
                          .toUtf8()));
    QCOMPARE(
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path()).exitCode,
        0);
    const QString pdf = folder.filePath("a-report.pdf");
    const QString text = PdfPageTexts(pdf).join('\n');
    // In the pupils' tables, the heading of the pupil's answers and the feedback slip.
    QVERIFY2(text.count(name) >= 4, qPrintable(text));
    // pdffonts prints two heading lines before its list; mid(2) drops them and the filter drops
    // blank lines.
    const QStringList fonts = RunProgram(QStringLiteral("pdffonts"), {pdf})
                                  .out.split('\n')
                                  .mid(2)
                                  .filter(QRegularExpression("\\S"));
    const QStringList others = fonts.filter(QRegularExpression("^(?!LiberationSans)"));
    // Checked both ways: a name that Liberation Sans covers must bring in no other font.
    QVERIFY2(others.isEmpty() != fallback, qPrintable(fonts.join('\n')));
  }

  void aCommaRegionsSemicolonFileIsReadWithDecimalCommas() {
    QTemporaryDir folder;
    const ClassSet set = TheSet();
    const SheetExercise &e = set.sheets[1].exercises[0];
    // The first answer has Y and a half with a decimal comma, a miss of 0.5. The second has X with
    // a decimal point, which this region does not read as a number.
    QVERIFY(WriteFile(folder.filePath("klasse-answers.csv"),
                      QStringLiteral("sheet;name;x1;y1;x2;y2;x3;y3;x4;y4;x5;y5\r\n"
                                     "2;Jörg;%1,0;%2,5;%1.0;%2\r\n")
                          .arg(X(e))
                          .arg(Y(e))
                          .toUtf8()));
    const Run run = RunProgram(
        kProgram, kSetOptions + QStringList{"--mark", "klasse-answers.csv", "--output", "out/k"},
        folder.path(), {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    QCOMPARE(run.exitCode, 2);  // the folder out/ is not there
    // Told in the regional language, as every message of the command line is.
    QVERIFY2(run.err.contains(QString::fromUtf8("--output: der Ordner „")), qPrintable(run.err));
    QVERIFY(QDir(folder.path()).mkdir("out"));
    const Run again = RunProgram(
        kProgram, kSetOptions + QStringList{"--mark", "klasse-answers.csv", "--output", "out/k"},
        folder.path(), {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    QCOMPARE(again.exitCode, 0);
    // Nothing tells ReadCsv which separator to use, so it has to find the semicolon from the text.
    const auto rows = CsvRows(ReadFile(folder.filePath("out/k-report.csv")));
    QCOMPARE(rows.size(), size_t(6));
    // The verdict stays in English while its number takes the region's decimal comma.
    QCOMPARE(rows[1][7], std::string("You are within 0,5 of the answer"));
    QCOMPARE(rows[1][8], std::string("close"));
    QCOMPARE(rows[2][7], std::string("Your X or Y isn't a number."));
    QVERIFY(ReadFile(folder.filePath("out/k-report.csv"))
                .startsWith("\xef\xbb\xbfsheet;name;exercise;"));
  }

  void badInputIsRefusedNamingLineAndColumnAndWritesNoReport_data() {
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QString>("message");
    const QByteArray header = "sheet,name,x1,y1,x2,y2,x3,y3,x4,y4,x5,y5\n";
    QTest::newRow("no header") << QByteArray("1,Ann,3,4\n")
                               << "line 1, column 1 (sheet): the header 'sheet,name,x1,y1,…' is "
                                  "missing";
    QTest::newRow("header of another set") << QByteArray("sheet,name,x1,y1,x2,y2\n1,Ann\n")
                                           << "line 1, column 7 (x3): the header ends before 'x3'";
    QTest::newRow("sheet beyond the set")
        << header + "1,Ann\n5,Bob\n"
        << "line 3, column 1 (sheet): the sheet should be a number from 1 to 4, not '5'";
    QTest::newRow("sheet twice") << header + "2,Ann\n2,Bob\n"
                                 << "line 3, column 1 (sheet): sheet 2 is here a second time "
                                    "(first on line 2)";
    // Two cells for sheet and name and ten for five answers make 12 columns, so the eleventh
    // number stands in column 13.
    QTest::newRow("more answers than exercises")
        << header + "1,Ann,1,2,3,4,5,6,7,8,9,10,11\n"
        << "line 2, column 13: more answers than exercises: the set has 5";
    // 0x81 cannot start a UTF-8 character, and neither byte has a character in Windows-1252, so
    // neither reading gives text.
    QTest::newRow("not text") << header + "1,Ann,1,2\n2,\x81\x8d\n"
                              << "line 3, column 2 (name): bytes that are not text";
  }
  void badInputIsRefusedNamingLineAndColumnAndWritesNoReport() {
    QFETCH(QByteArray, answers);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(WriteFile(folder.filePath("class-answers.csv"), answers));
    const Run run = RunProgram(kProgram, kSetOptions + QStringList{"--mark", "class-answers.csv"},
                               folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("vorlane-sheets: class-answers.csv, " + message),
             qPrintable(run.err));
    // A refused file must leave the folder as it was, without a partly made report.
    QCOMPARE(Files(folder.path()), QStringList{"class-answers.csv"});
  }

  void anotherSetsFileIsRefusedNamingBothCodes() {
    QTemporaryDir folder;
    QCOMPARE(RunProgram(kProgram, kSetOptions + QStringList{"--output", "class"}, folder.path())
                 .exitCode,
             0);
    const QString answersPath = folder.filePath("class-answers.csv");
    // An answer is typed in so that the refusal is about the set and not about a file without
    // answers.
    QVERIFY(WriteFile(answersPath, ReadFile(answersPath).replace("\n1,,", "\n1,Ann,3,4")));
    const QStringList another{"--pupils", "4", "--exercises", "5", "--seed", "12"};
    const Run run =
        RunProgram(kProgram, another + QStringList{"--mark", "class-answers.csv"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("vorlane-sheets: class-answers.csv, line 1: these are the answers "
                              "of set " +
                              SetCodeOf(kSetOptions) + ", not of set " + SetCodeOf(another) + "\n"),
             qPrintable(run.err));
    QCOMPARE(Files(folder.path()),
             (QStringList{"class-answers.csv", "class-key.pdf", "class.pdf"}));
  }

  void aFileThatNamesNoSetIsMarkedWithAWarning_data() {
    QTest::addColumn<bool>("named");
    QTest::newRow("a file that names its set") << true;
    QTest::newRow("an older file, or one typed by hand") << false;
  }
  void aFileThatNamesNoSetIsMarkedWithAWarning() {
    QFETCH(bool, named);
    QTemporaryDir folder;
    const QByteArray top = TemplateTop(TheSet());
    QVERIFY(WriteFile(folder.filePath("a.csv"),
                      (named ? top : top.mid(top.indexOf('\n') + 1)) + RightRow("Ann")));
    const Run run =
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    const QString code = SetCodeOf(kSetOptions);
    QCOMPARE(run.err, named ? QString()
                            : "vorlane-sheets: warning: a.csv names no set code: it was marked as "
                              "set " +
                                  code + ".\n");
    // The warning must be on the report's first page as well as on the error stream, and must be
    // absent when the file names its set.
    QCOMPARE(
        PdfPageTexts(folder.filePath("a-report.pdf"))
            .front()
            .contains("The answers file names no set code: it was marked as set " + code + "."),
        !named);
  }

  void answersAreReadInTheEncodingsSpreadsheetsSave_data() {
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QString>("warning");
    const QString top = QString::fromUtf8(TemplateTop(TheSet()));
    const QString row = QString::fromUtf8(RightRow("Renée"));
    QString tabbed = top + row;
    tabbed.replace(',', '\t').replace('\n', "\r\n");
    QTest::newRow("UTF-16 little-endian with tabs, as Excel's Unicode text")
        << Utf16(tabbed, false) << QString();
    QTest::newRow("UTF-16 big-endian") << Utf16(top + row, true) << QString();
    QTest::newRow("UTF-8 with its byte-order mark and CR LF")
        << QByteArray("\xef\xbb\xbf") + QString(top + row).replace('\n', "\r\n").toUtf8()
        << QString();
    QTest::newRow("old Mac line ends, CR alone")
        << QString(top + row).replace('\n', '\r').toUtf8() << QString();
    // In Latin-1 and in Windows-1252 the accented letter is the single byte 0xE9. Followed by a
    // plain letter it is not valid UTF-8, which is what sets off the other reading and its
    // warning.
    QTest::newRow("Windows-1252") << QString(top + row).toLatin1()
                                  << "vorlane-sheets: warning: a.csv is not UTF-8 text: it was "
                                     "read as Windows-1252.\n";
  }
  void answersAreReadInTheEncodingsSpreadsheetsSave() {
    QFETCH(QByteArray, answers);
    QFETCH(QString, warning);
    QTemporaryDir folder;
    QVERIFY(WriteFile(folder.filePath("a.csv"), answers));
    const Run run =
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, warning);
    const QByteArray report = ReadFile(folder.filePath("a-report.csv"));
    // The report starts with the UTF-8 mark whichever encoding the answers came in.
    QVERIFY(report.startsWith("\xef\xbb\xbfsheet"));
    const auto rows = CsvRows(report);
    QCOMPARE(rows.size(), size_t(6));
    QCOMPARE(QString::fromStdString(rows[1][1]), QStringLiteral("Renée"));
    QCOMPARE(rows[1][8], std::string("right"));
    QVERIFY(PdfPageTexts(folder.filePath("a-report.pdf")).join('\n').contains("Renée"));
  }

  void noAnswersAreRefusedAndNothingIsWritten_data() {
    QTest::addColumn<bool>("untouched");
    QTest::newRow("the template as it was made") << true;
    QTest::newRow("a header and no rows") << false;
  }
  void noAnswersAreRefusedAndNothingIsWritten() {
    QFETCH(bool, untouched);
    QTemporaryDir folder;
    if (untouched)
      QCOMPARE(
          RunProgram(kProgram, kSetOptions + QStringList{"--output", "class.pdf"}, folder.path())
              .exitCode,
          0);
    else
      QVERIFY(WriteFile(folder.filePath("class-answers.csv"), TemplateTop(TheSet())));
    // Taken just before marking, so one comparison serves both cases: the set's own files in one,
    // the lone answers file in the other.
    const QStringList before = Files(folder.path());
    const Run run = RunProgram(kProgram, kSetOptions + QStringList{"--mark", "class-answers.csv"},
                               folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("vorlane-sheets: no answers in class-answers.csv\n"),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(Files(folder.path()), before);
  }

  // A name ending in .pdf or .csv names both report files, and the markbook adds "-markbook" to
  // it. A bare stem gains "-report" and "-markbook". An ending of "-report" or "-answers" is taken
  // off first, so "class-report.pdf" leads to "class-markbook.csv". Without --output the names
  // come from the answers file.
  void theReportGoesWhereItIsNamed_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("markbook");
    QTest::newRow("a name ending in .pdf")
        << "a.csv" << QStringList{"--output", "report.pdf"} << "report.pdf"
        << "report.csv"
        << "report-markbook.csv";
    QTest::newRow("a name ending in .csv")
        << "a.csv" << QStringList{"--output=report.csv"} << "report.pdf"
        << "report.csv"
        << "report-markbook.csv";
    QTest::newRow("a stem") << "a.csv" << QStringList{"--output", "class"} << "class-report.pdf"
                            << "class-report.csv"
                            << "class-markbook.csv";
    QTest::newRow("the report's own name")
        << "a.csv" << QStringList{"--output", "class-report.pdf"} << "class-report.pdf"
        << "class-report.csv"
        << "class-markbook.csv";
    QTest::newRow("the answers file's name")
        << "a.csv" << QStringList{"--output", "class-answers.csv"} << "class-report.pdf"
        << "class-report.csv"
        << "class-markbook.csv";
    QTest::newRow("beside an answers file")
        << "class-answers.csv" << QStringList{} << "class-report.pdf"
        << "class-report.csv"
        << "class-markbook.csv";
    QTest::newRow("beside Excel's Unicode text")
        << "class-answers.txt" << QStringList{} << "class-report.pdf"
        << "class-report.csv"
        << "class-markbook.csv";
    QTest::newRow("beside any other file") << "a.csv" << QStringList{} << "a-report.pdf"
                                           << "a-report.csv"
                                           << "a-markbook.csv";
  }
  void theReportGoesWhereItIsNamed() {
    QFETCH(QString, answers);
    QFETCH(QStringList, output);
    QFETCH(QString, pdf);
    QFETCH(QString, csv);
    QFETCH(QString, markbook);
    QTemporaryDir folder;
    QVERIFY(WriteFile(folder.filePath(answers), TemplateTop(TheSet()) + RightRow("Ann")));
    const Run run =
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", answers} + output, folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "Marked 1 sheet: 1 right of 1 done. Wrote " + pdf + ", " + csv + " and " +
                          markbook + ".\n");
    // Exactly these four files may be there. They are sorted because Files() lists by name.
    QStringList expected{answers, pdf, csv, markbook};
    expected.sort();
    QCOMPARE(Files(folder.path()), expected);
  }

  void aReportThatWouldReplaceTheAnswersIsRefused() {
    QTemporaryDir folder;
    const QByteArray answers = TemplateTop(TheSet()) + RightRow("Ann");
    QVERIFY(WriteFile(folder.filePath("a.csv"), answers));
    // "a.pdf" names the CSV report too, as "a.csv", which is the answers file itself.
    const Run run = RunProgram(
        kProgram, kSetOptions + QStringList{"--mark", "a.csv", "--output", "a.pdf"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(
        run.err.startsWith("vorlane-sheets: --output: the report would replace the answers file "
                           "a.csv\n"),
        qPrintable(run.err));
    QCOMPARE(Files(folder.path()), QStringList{"a.csv"});
    QCOMPARE(ReadFile(folder.filePath("a.csv")), answers);
  }

  void aReportThatCannotBeWrittenNamesItsFilesWhenNoOutputIsGiven() {
    QTemporaryDir folder;
    QVERIFY(WriteFile(folder.filePath("a.csv"), TemplateTop(TheSet()) + RightRow("Ann")));
    // A folder stands where the CSV report should go, so that file cannot be written. Files()
    // leaves folders out, so the last check shows that no PDF or markbook was left behind either.
    QVERIFY(QDir(folder.path()).mkdir("a-report.csv"));
    const Run run =
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("vorlane-sheets: a-report.pdf, a-report.csv: 'a-report.csv' is a "
                                "folder\n"),
             qPrintable(run.err));
    QCOMPARE(Files(folder.path()), QStringList{"a.csv"});
  }

  void aLineBreakInANameIsASpaceInTheReport() {
    QTemporaryDir folder;
    // The quotes make the line break part of the name's cell; without them the row would end in
    // the middle of the name.
    QVERIFY(
        WriteFile(folder.filePath("a.csv"), TemplateTop(TheSet()) + RightRow("\"Ann\nSmith\"")));
    QCOMPARE(
        RunProgram(kProgram, kSetOptions + QStringList{"--mark", "a.csv"}, folder.path()).exitCode,
        0);
    QCOMPARE(CsvRows(ReadFile(folder.filePath("a-report.csv")))[1][1], std::string("Ann Smith"));
    const QString text = PdfPageTexts(folder.filePath("a-report.pdf")).join('\n');
    QVERIFY2(text.contains("Ann Smith"), qPrintable(text));
  }

  void markingNeedsTheSetsSeedAndAReadableFile() {
    QTemporaryDir folder;
    // The options give no seed and the file is not there either; the message expected is the one
    // about the set.
    Run run = RunProgram(kProgram, {"--pupils", "4", "--mark", "class-answers.csv"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("--mark: give the --code (or --seed) that made the set"),
             qPrintable(run.err));
    run = RunProgram(kProgram, kSetOptions + QStringList{"--mark", "missing.csv"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("cannot read 'missing.csv'"), qPrintable(run.err));
    QCOMPARE(Files(folder.path()), QStringList());
  }

  void makingASetAgainKeepsAnswersAlreadyTyped() {
    QTemporaryDir folder;
    const QStringList make = kSetOptions + QStringList{"--output", "class.pdf"};
    QCOMPARE(RunProgram(kProgram, make, folder.path()).exitCode, 0);
    const QString answersPath = folder.filePath("class-answers.csv");
    // Only a name is typed, with no X or Y, and that already counts as something to keep when the
    // set is made again.
    const QByteArray typed = ReadFile(answersPath).replace("\n2,", "\n2,Bob");
    QVERIFY(WriteFile(answersPath, typed));
    const Run run = RunProgram(kProgram, make, folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Kept class-answers.csv as it was: it holds answers."),
             qPrintable(run.out));
    QCOMPARE(ReadFile(answersPath), typed);
  }
};

// A main without a GUI application is enough: the program draws the PDFs in its own process, and
// this one reads text and pixels. The moc file is included below because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(MarkingOutputTest)
#include "marking_output_tests.moc"
