// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>

#include "exercise.h"
#include "pdf_reading.h"
#include "pdf_words.h"

namespace {

// Runs the sheets program as a separate process, mostly in a fresh temporary folder, and judges it
// from outside by its exit code, its messages, the files left and the PDFs read back as text, word
// positions or pixels. LineCentres and LongestDarkRun measure rendered pages, ReadKey turns the
// teacher's key into rows, AngleText computes the expected wording from a crossing point, and
// RunInShell starts the program under bash where limits or redirections are needed. Tests share no
// state beyond the constants. Exit code 0 means success, and 2 a refusal or a failed write.
const QString kProgram = QStringLiteral(SHEETS_PROGRAM);
// At 300 dots an inch 1 cm is 300 / 2.54 = 118.11 pixels, from which the lengths expected further
// down follow.
constexpr int kDpi = 300;
constexpr int kDark = 215;  // the grid's light grey is dark enough for this

// Centres of the lines that run the whole grid's length: a column (or row) with more dark
// pixels than `least` belongs to one; neighbouring ones make one line.
std::vector<double> LineCentres(const QImage &page, bool vertical, int least) {
  // With vertical set, columns are counted over their whole height, otherwise rows over their
  // width. The image must hold one grey byte a pixel, because scan lines are read as plain bytes.
  const int across = vertical ? page.width() : page.height();
  std::vector<int> dark(across, 0);
  std::vector<double> ink(across, 0);
  for (int y = 0; y < page.height(); ++y) {
    const uchar *row = page.constScanLine(y);
    for (int x = 0; x < page.width(); ++x) {
      if (row[x] >= kDark) continue;
      const int i = vertical ? x : y;
      ++dark[i];
      // Darkness rather than a count, so a line smeared over two columns is placed between them:
      // ink 300 at column 10 and 100 at column 11 gives (3000 + 1100) / 400 = 10.25.
      ink[i] += 255 - row[x];
    }
  }
  std::vector<double> centres;
  for (int i = 0; i < across;) {
    if (dark[i] <= least) {
      ++i;
      continue;
    }
    // With least at 0 or more, weight cannot be 0 at the division: a column gets here with at
    // least one dark pixel, and that adds at least 255 - 214 = 41.
    double weight = 0, sum = 0;
    for (; i < across && dark[i] > least; ++i) {
      weight += ink[i];
      sum += ink[i] * i;
    }
    centres.push_back(sum / weight);
  }
  return centres;
}

// The longest unbroken run of dark pixels along any row in the band of rows given, or
// with `vertical` along any column in the band of columns given.
int LongestDarkRun(const QImage &page, int first, int last, bool vertical = false) {
  // Both ends of the band are included, and a band whose last is below first gives 0. Pixels count
  // as dark below 128, which takes in black bars and leaves out the grid's grey, between 150 and
  // 200 as the scale test checks.
  int longest = 0;
  const int along = vertical ? page.height() : page.width();
  for (int band = first; band <= last; ++band) {
    int run = 0;
    for (int i = 0; i < along; ++i) {
      const int value = vertical ? page.pixelColor(band, i).red() : page.constScanLine(band)[i];
      run = value < 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// The set code that a run reports, as in "(set code EZN2-NSKA)".
QString ReportedCode(const Run &run) {
  // The group stops at the closing bracket, and a run that reports no code gives an empty string.
  return QRegularExpression(QStringLiteral("\\(set code ([^)]+)\\)")).match(run.out).captured(1);
}

// The wording a sheet must carry for one angle, computed from the crossing point alone with A at
// (0, 0) and B at (20, 0). A crossing at (10, 10) lies 45 degrees up from either end; atA picks
// the angle at A, otherwise the one at B.
QString AngleText(const char *name, int x, int y, bool atA) {
  vorlane::Exercise exercise;
  exercise.PointA = {vorlane::Real(0), vorlane::Real(0)};
  exercise.PointB = {vorlane::Real(20), vorlane::Real(0)};
  exercise.CrossPoint = {vorlane::Real(x), vorlane::Real(y)};
  exercise.ComputeAngles();
  return QString::fromStdString(
      vorlane::AngleText(name, atA ? exercise.AngleBAC : exercise.AngleABD, "."));
}

// One sheet's entry in the key. points and angles follow the order of the exercises, so index e
// means the same exercise in both; an angle pair is BAC first, then ABD, kept as text to be put
// straight into the sheet's wording.
struct KeyRow {
  int sheet;
  std::vector<std::pair<int, int>> points;
  std::vector<std::pair<QString, QString>> angles;
};

// Each row of the key: "Sheet N  (x, y) (x, y) …" then "BAC a°  ABD b° …" beneath.
std::vector<KeyRow> ReadKey(const QString &pdf) {
  std::vector<KeyRow> rows;
  for (const QString &page : PdfPageTexts(pdf)) {
    const QStringList lines = page.split(QLatin1Char('\n'));
    // The angles stand on the line after the sheet's, so the last line can't begin a row. A line
    // that doesn't start with Sheet and a number, such as a heading, is passed over.
    for (int i = 0; i + 1 < lines.size(); ++i) {
      const auto sheet = QRegularExpression(QStringLiteral("^\\s*Sheet (\\d+)\\s")).match(lines[i]);
      if (!sheet.hasMatch()) continue;
      KeyRow row{sheet.captured(1).toInt(), {}, {}};
      // In each match item 0 is the whole text and the groups follow: "(4, 9)" gives 4 in m[1] and
      // 9 in m[2].
      for (const QStringList &m : AllMatches(lines[i], QStringLiteral("\\((\\d+), (\\d+)\\)")))
        row.points.push_back({m[1].toInt(), m[2].toInt()});
      // A second line without angles leaves the list empty instead of failing here, so a test that
      // uses the angles must first compare their number with the exercises.
      for (const QStringList &m :
           AllMatches(lines[i + 1], QStringLiteral("BAC (\\d+)°\\s+ABD (\\d+)°")))
        row.angles.push_back({m[1], m[2]});
      rows.push_back(row);
    }
  }
  return rows;
}

// Hidden entries and broken links are listed too, so a temporary file left behind shows up in the
// comparison. Sorting by name lets the expected lists be written in a fixed order.
QStringList Files(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The names in a folder as the bytes they are, whatever the locale makes of them.
std::set<std::string> FileNameBytes(const QString &folder) {
  std::set<std::string> names;
  // Read with readdir because turning a name that isn't valid in the locale into a QString could
  // change its bytes. A folder that cannot be opened gives an empty set.
  DIR *entries = opendir(QFile::encodeName(folder).constData());
  while (const dirent *entry = entries ? readdir(entries) : nullptr) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  if (entries) closedir(entries);
  return names;
}

// The program run by bash, for what QProcess cannot give it: limits, redirections and
// arguments that are not text. The script names the program "$0".
Run RunInShell(const QString &script, const QString &folder = QString()) {
  // bash takes the first argument after the script as $0. Scripts that end in exec "$0" replace
  // the shell with the program, so the exit code returned is the program's.
  return RunProgram(QStringLiteral("bash"), {QStringLiteral("-c"), script, kProgram}, folder);
}

void WriteFile(const QString &path, const QByteArray &contents) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
    qFatal("could not write %s", qPrintable(path));
}

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The word must be on the page exactly once; none or two ends the run, because a position taken
// from the wrong one would mislead. The reference points into words, so the caller must keep that
// vector alive.
const PdfWord &Only(const std::vector<PdfWord> &words, const QString &text) {
  const PdfWord *found = nullptr;
  for (const PdfWord &word : words) {
    if (word.text != text) continue;
    if (found) qFatal("'%s' is on the page more than once", qPrintable(text));
    found = &word;
  }
  if (!found) qFatal("'%s' is not on the page", qPrintable(text));
  return *found;
}

}  // namespace

class SheetsOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void gridAndCheckBarAreTrueScale_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("A4") << "a4"
                        << "842 x 595 pts (A4)";
    QTest::newRow("US Letter") << "letter"
                               << "792 x 612 pts (letter)";
  }
  void gridAndCheckBarAreTrueScale() {
    QFETCH(QString, paper);
    QFETCH(QString, pageSize);
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram,
                               {"--pupils", "2", "--exercises", "10", "--paper", paper, "--seed",
                                "3", "--output", "scale.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    const QString pdf = folder.filePath("scale.pdf");
    QCOMPARE(PdfInfo(pdf, "Page size"), pageSize);

    // Page 2 of 2, with all 10 exercises on it, so the grid is measured on a full sheet.
    const QImage page = RenderPage(pdf, 2, kDpi, folder.path());
    QVERIFY(!page.isNull());
    // The grid is 20 squares wide and 18 high with squares of 1 cm, so its upright lines run 2126
    // pixels and its level ones 2362. The limits of 1800 and 2000 lie below those and well above
    // the 1181 of a check bar, so a bar is not taken for a grid line.
    const std::vector<double> columns = LineCentres(page, true, 1800);
    const std::vector<double> rows = LineCentres(page, false, 2000);
    QCOMPARE(columns.size(), size_t(21));  // X = 0 to 20
    QCOMPARE(rows.size(), size_t(19));     // Y = 0 to 18
    // 20 cm x 118.11 = 2362 pixels between the first and last line; below, 18 cm gives 2126.
    QVERIFY2(std::abs(columns.back() - columns.front() - 2362) <= 2,
             qPrintable(QString::number(columns.back() - columns.front())));
    QVERIFY2(std::abs(rows.back() - rows.front() - 2126) <= 2,
             qPrintable(QString::number(rows.back() - rows.front())));
    for (const auto *lines : {&columns, &rows}) {
      for (size_t i = 1; i < lines->size(); ++i) {
        // Each square is measured as well, since one too wide and one too narrow would cancel out
        // in the total.
        const double square = (*lines)[i] - (*lines)[i - 1];
        QVERIFY2(std::abs(square - 118.11) <= 1, qPrintable(QString::number(square)));
      }
    }
    // The level bar is sought above the grid and the upright one to its left, each search ending
    // 60 pixels, about 5 mm, short of the first grid line. 10 cm is 1181 pixels.
    const int bar = LongestDarkRun(page, 0, static_cast<int>(rows.front()) - 60);
    const int upright = LongestDarkRun(page, 0, static_cast<int>(columns.front()) - 60, true);
    qInfo("at %d dpi: X 0 to 20 %.1f px, Y 0 to 18 %.1f px, check bars %d and %d px", kDpi,
          columns.back() - columns.front(), rows.back() - rows.front(), bar, upright);
    QVERIFY2(std::abs(bar - 1181) <= 2, qPrintable(QString::number(bar)));
    QVERIFY2(std::abs(upright - 1181) <= 2, qPrintable(QString::number(upright)));

    // Lighter than pencil: the middle of a grid line, between two crossings, is light grey.
    const int lineX = static_cast<int>(std::lround(columns[5]));
    const int between = static_cast<int>((rows[3] + rows[4]) / 2);
    const int grey = qGray(page.pixel(lineX, between));
    QVERIFY2(grey >= 150 && grey <= 200, qPrintable(QString::number(grey)));
  }

  // A colour printer prints grey as black ink only where red, green and blue are equal.
  void everyPixelIsPureGrey() {
    QTemporaryDir folder;
    QCOMPARE(RunProgram(kProgram, {"--exercises", "10", "--code", "5", "--output", "grey.pdf"},
                        folder.path())
                 .exitCode,
             0);
    for (const char *name : {"grey.pdf", "grey-key.pdf"}) {
      const QString stem = folder.filePath("colour");
      // Asks pdftoppm itself for a PNG in colour, since a page already turned to grey could not
      // show a tint.
      RunProgram("pdftoppm", {"-r", "150", "-png", "-singlefile", "-f", "1", "-l", "1",
                              folder.filePath(name), stem});
      // RGB32 puts one QRgb in four bytes a pixel, which the cast of the scan line below relies
      // on.
      const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
      QVERIFY(!page.isNull());
      int greys = 0;
      for (int y = 0; y < page.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
          const QRgb pixel = row[x];
          QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                   qPrintable(QString("%1 at %2,%3").arg(pixel, 0, 16).arg(x).arg(y)));
          // Adds 1 for a middle grey, leaving out near black and near white. More than 1000 of
          // them show that the page was not blank or plain black and white, where the check would
          // pass for nothing.
          greys += qRed(pixel) > 100 && qRed(pixel) < 220;
        }
      }
      QVERIFY(greys > 1000);  // the grey is there to be checked
    }
  }

  // Ties three things together for each exercise: the angles asked on the sheet, the crossing
  // point in the key and the angles in the key.
  void sheetsPoseTheExercisesThatTheKeyAnswers() {
    QTemporaryDir folder;
    const int pupils = 12, exercises = 10;
    const Run run = RunProgram(kProgram,
                               {"--pupils", QString::number(pupils), "--exercises",
                                QString::number(exercises), "--seed", "77", "--output", "set.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("set-key.pdf"));
    const QString code = ReportedCode(run);
    // A code starts with a letter, so it can't be mistaken for a seed, which is all digits.
    QVERIFY2(QRegularExpression("^[A-Z][0-9A-Z]{3}-[0-9A-Z]{4}$").match(code).hasMatch(),
             qPrintable(run.out));
    const QString sheetsPdf = folder.filePath("set.pdf");
    const QString keyPdf = folder.filePath("set-key.pdf");
    QCOMPARE(PdfPages(sheetsPdf), pupils);

    const std::vector<KeyRow> key = ReadKey(keyPdf);
    QCOMPARE(key.size(), size_t(pupils));
    const QStringList pages = PdfPageTexts(sheetsPdf);
    QCOMPARE(pages.size(), pupils);
    for (int s = 0; s < pupils; ++s) {
      const KeyRow &row = key[s];
      QCOMPARE(row.sheet, s + 1);
      QCOMPARE(row.points.size(), size_t(exercises));
      QCOMPARE(row.angles.size(), size_t(exercises));
      const QString &page = pages[s];
      QVERIFY(page.contains(QStringLiteral("Sheet %1 of %2").arg(s + 1).arg(pupils)));
      QVERIFY(page.contains("Set code " + code));
      QVERIFY(page.contains(
          "Both black bars are 10 cm long. If they are not, print at actual size (100%)."));
      QVERIFY(
          page.contains("Draw each angle above AB at the point named by its middle letter "
                        "(BAC at A, ABD at B), in a different colour for each exercise."));
      QVERIFY(
          page.contains("Read where the arms cross to the nearest square and write X and Y. "
                        "Your teacher ticks the box by each right answer."));
      for (const char *field : {"Name:", "Class:", "Date:"}) QVERIFY2(page.contains(field), field);
      QVERIFY(QRegularExpression("Sheet \\d+ of \\d+ +/ ?10\\b").match(page).hasMatch());
      QCOMPARE(page.count("I think they cross at"), exercises);
      const auto bac = AllMatches(page, "Draw BAC \\d+ degrees");
      const auto abd = AllMatches(page, "Draw ABD \\d+ degrees");
      QCOMPARE(bac.size(), size_t(exercises));
      QCOMPARE(abd.size(), size_t(exercises));
      // Fresh for each sheet: a point may come back on another pupil's sheet but not twice on one.
      std::set<std::pair<int, int>> seen;
      for (int e = 0; e < exercises; ++e) {
        const auto [x, y] = row.points[e];
        // The grid goes up to 18, but crossings are kept to Y from 5 to 14, while X may take its
        // full range from 0 to 20.
        QVERIFY2(x >= 0 && x <= 20 && y >= 5 && y <= 14,
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
        QVERIFY2(seen.insert({x, y}).second, "a crossing point repeats on a sheet");
        // The sheet is held against angles worked out from the key's point, then against the key's
        // printed angles, so an error in one of the three shows.
        QCOMPARE(bac[e][0], AngleText("BAC", x, y, true));
        QCOMPARE(abd[e][0], AngleText("ABD", x, y, false));
        QCOMPARE("Draw BAC " + row.angles[e].first + " degrees", bac[e][0]);
        QCOMPARE("Draw ABD " + row.angles[e].second + " degrees", abd[e][0]);
      }
    }
    // The font travels with the file, so every printer draws the same letters.
    for (const QString &pdf : {sheetsPdf, keyPdf}) {
      // pdffonts prints a heading and a row of dashes before the fonts, so rows start at the third
      // line and more than two lines mean at least one font.
      const QStringList table = RunProgram("pdffonts", {pdf}).out.split('\n', Qt::SkipEmptyParts);
      QVERIFY(table.size() > 2);
      // The columns line up, so the yes or no for embedding starts at the same offset in each row
      // as emb in the heading.
      const qsizetype embedded = table[0].indexOf("emb");
      for (const QString &font : table.mid(2)) {
        QVERIFY2(font.startsWith("LiberationSans"), qPrintable(font));
        QVERIFY2(font.mid(embedded, 3) == "yes", qPrintable(font));
      }
    }
    const QString keyText = PdfPageTexts(keyPdf).join('\n');
    QVERIFY(keyText.startsWith("TEACHER'S KEY"));
    QVERIFY(keyText.contains("Set code " + code + ": 12 pupils, 10 exercises a sheet"));
    // The code carries the counts of pupils and exercises, so the command needs no options for
    // them.
    QVERIFY(keyText.contains("To print the same set again: vorlane-sheets --code " + code +
                             " --paper"));
  }

  // The code printed on a set makes the same set as the old seed that made it.
  void theCodeMakesTheSetThatTheSeedMade() {
    QTemporaryDir folder;
    const Run old = RunProgram(kProgram,
                               {"--pupils", "4", "--exercises", "6", "--seed", "2024", "--paper",
                                "a4", "--output", "old.pdf"},
                               folder.path());
    QCOMPARE(old.exitCode, 0);
    const QString code = ReportedCode(old);
    // Given in lower case and without --pupils or --exercises, both of which come out of the code.
    const Run again =
        RunProgram(kProgram, {"--code", code.toLower(), "--paper", "a4", "--output", "new.pdf"},
                   folder.path());
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(ReportedCode(again), code);
    const Run seed = RunProgram(kProgram,
                                {"--code", "2024", "--pupils", "4", "--exercises", "6", "--paper",
                                 "a4", "--output", "seed.pdf"},
                                folder.path());
    QCOMPARE(seed.exitCode, 0);
    const auto text = [&](const char *name) { return PdfPageTexts(folder.filePath(name)); };
    QCOMPARE(text("new.pdf"), text("old.pdf"));
    QCOMPARE(text("new-key.pdf"), text("old-key.pdf"));
    QCOMPARE(text("seed.pdf"), text("old.pdf"));

    // A seed too large for a code stays a seed, and the key says how to give it.
    const Run large = RunProgram(
        kProgram,
        {"--pupils", "2", "--code", "4000000000", "--paper", "a4", "--output", "large.pdf"},
        folder.path());
    // 4000000000 is below the greatest seed, 4294967295, but is reported as a number. A number
    // says nothing of the counts, so the key's command spells out 2 pupils and the default 5
    // exercises.
    QCOMPARE(ReportedCode(large), QStringLiteral("4000000000"));
    QVERIFY(text("large-key.pdf")
                .join('\n')
                .contains("vorlane-sheets --code 4000000000 --pupils 2 --exercises 5 --paper a4"));
  }

  // Each pupil gets one page per exercise, each page with its own grid and the exercise
  // that the whole sheet would have had in that place.
  void onePerPageGivesEachExerciseAPage() {
    QTemporaryDir folder;
    // EZN2-NSKA stands for 30 pupils with 5 exercises, hence 30 pages in one layout and 150 in the
    // other.
    const QStringList options{"--code", "EZN2-NSKA", "--paper", "letter"};
    QCOMPARE(
        RunProgram(kProgram, options + QStringList{"--output", "all.pdf"}, folder.path()).exitCode,
        0);
    QCOMPARE(RunProgram(kProgram,
                        options + QStringList{"--layout", "one-per-page", "--output", "one.pdf"},
                        folder.path())
                 .exitCode,
             0);
    const QStringList all = PdfPageTexts(folder.filePath("all.pdf"));
    const QStringList one = PdfPageTexts(folder.filePath("one.pdf"));
    QCOMPARE(all.size(), 30);
    QCOMPARE(one.size(), 30 * 5);
    for (int p = 0; p < one.size(); ++p) {
      // Pages go pupil by pupil: p = 7 is 7 / 5 + 1 = sheet 2 and 7 % 5 + 1 = exercise 3, so its
      // angles must be the third pair on the second whole sheet.
      const int sheet = p / 5 + 1, exercise = p % 5 + 1;
      const QString &page = one[p];
      QVERIFY(page.contains(QStringLiteral("Sheet %1 of 30").arg(sheet)));
      QVERIFY(page.contains(QStringLiteral("Set code EZN2-NSKA, page %1 of 5").arg(exercise)));
      QCOMPARE(page.count("I think they cross at"), 1);
      QCOMPARE(page.count(QRegularExpression("/ ?5\\b")),
               exercise == 1 ? 1 : 0);  // the score once per pupil
      for (const char *angle : {"Draw BAC \\d+ degrees", "Draw ABD \\d+ degrees"}) {
        const auto asked = AllMatches(page, angle);
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0][0], AllMatches(all[sheet - 1], angle)[exercise - 1][0]);
      }
    }
    QVERIFY(PdfPageTexts(folder.filePath("one-key.pdf"))
                .join('\n')
                .contains("--code EZN2-NSKA --paper letter --layout one-per-page"));

    // Page 7 is not a pupil's first page, yet it must carry the whole grid of 21 by 19 lines.
    const QImage page = RenderPage(folder.filePath("one.pdf"), 7, kDpi, folder.path());
    QCOMPARE(LineCentres(page, true, 1800).size(), size_t(21));
    QCOMPARE(LineCentres(page, false, 2000).size(), size_t(19));
  }

  // A reprint's pages are the whole set's pages, drawn the same; its key is the whole key.
  void chosenSheetsAreTheSetsOwnPages_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("some sheets") << "all-on-one"
                                 << "5,2-3" << QList<int>{2, 3, 5};
    QTest::newRow("the last sheet") << "all-on-one"
                                    << "6" << QList<int>{6};
    // With 3 exercises a pupil, sheet s takes pages 3(s - 1) + 1 to 3s: sheet 2 is pages 4 to 6
    // and sheet 6 is pages 16 to 18.
    QTest::newRow("one per page") << "one-per-page"
                                  << "2,6" << QList<int>{4, 5, 6, 16, 17, 18};
  }
  void chosenSheetsAreTheSetsOwnPages() {
    QFETCH(QString, layout);
    QFETCH(QString, sheets);
    QFETCH(QList<int>, pages);
    QTemporaryDir folder;
    const QStringList options{"--pupils", "6",       "--exercises", "3",        "--code",
                              "31",       "--paper", "a4",          "--layout", layout};
    QCOMPARE(RunProgram(kProgram, options + QStringList{"--output", "whole.pdf"}, folder.path())
                 .exitCode,
             0);
    const Run run =
        RunProgram(kProgram, options + QStringList{"--sheets", sheets, "--output", "again.pdf"},
                   folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Wrote sheets " + sheets + " to again.pdf and again-key.pdf"),
             qPrintable(run.out));
    const QString whole = folder.filePath("whole.pdf"), again = folder.filePath("again.pdf");
    QCOMPARE(PdfPages(again), pages.size());
    const QStringList wholeText = PdfPageTexts(whole), againText = PdfPageTexts(again);
    for (int i = 0; i < pages.size(); ++i) {
      QCOMPARE(againText[i], wholeText[pages[i] - 1]);
      // The render compares the drawing, which the text can't show. Its page numbers count from 1,
      // while the lists of texts count from 0.
      QCOMPARE(RenderPage(again, i + 1, 50, folder.path()),
               RenderPage(whole, pages[i], 50, folder.path()));
    }
    QCOMPARE(PdfPageTexts(folder.filePath("again-key.pdf")),
             PdfPageTexts(folder.filePath("whole-key.pdf")));
  }

  void theSameSeedGivesTheSameSet() {
    QTemporaryDir folder;
    const QStringList options{"--pupils", "5", "--exercises", "4", "--paper", "a4"};
    for (const char *name : {"one.pdf", "two.pdf"})
      QCOMPARE(RunProgram(kProgram, options + QStringList{"--seed", "9", "--output", name},
                          folder.path())
                   .exitCode,
               0);
    QCOMPARE(RunProgram(kProgram, options + QStringList{"--seed", "10", "--output", "other.pdf"},
                        folder.path())
                 .exitCode,
             0);
    const auto text = [&](const char *name) { return PdfPageTexts(folder.filePath(name)); };
    QCOMPARE(text("one.pdf"), text("two.pdf"));
    QCOMPARE(text("one-key.pdf"), text("two-key.pdf"));
    // Guards against a program that ignores the seed, which the comparisons above would not
    // notice.
    QVERIFY(text("one-key.pdf") != text("other-key.pdf"));
  }

  // No seed is given, so the exercises can't be known beforehand and just the names of the files
  // and the counts are checked.
  void withoutAnyOptionMakesOneSheetOfFiveFromTheClock() {
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram, {"--paper", "a4"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Files(folder.path()), (QStringList{"vorlane-sheets-answers.csv",
                                                "vorlane-sheets-key.pdf", "vorlane-sheets.pdf"}));
    QCOMPARE(PdfPages(folder.filePath("vorlane-sheets.pdf")), 1);
    const std::vector<KeyRow> key = ReadKey(folder.filePath("vorlane-sheets-key.pdf"));
    QCOMPARE(key.size(), size_t(1));
    QCOMPARE(key[0].points.size(), size_t(5));
  }

  void paperFollowsTheRegionalSettings_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("Germany") << "de_DE.UTF-8"
                             << "842 x 595 pts (A4)";
    QTest::newRow("United States") << "en_US.UTF-8"
                                   << "792 x 612 pts (letter)";
    QTest::newRow("Canada") << "en_CA.UTF-8"
                            << "792 x 612 pts (letter)";
  }
  void paperFollowsTheRegionalSettings() {
    QFETCH(QString, locale);
    QFETCH(QString, pageSize);
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram, {"--seed", "1"}, folder.path(),
                               {"LC_ALL=" + locale, "LANG=" + locale});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfInfo(folder.filePath("vorlane-sheets.pdf"), "Page size"), pageSize);
  }

  void badInputIsRefusedAndLeavesNothingBehind_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no pupils") << QStringList{"--pupils", "0"}
                               << "--pupils: expected a whole number from 1 to 500, got '0'";
    QTest::newRow("501 pupils") << QStringList{"--pupils", "501"}
                                << "--pupils: expected a whole number from 1 to 500, got '501'";
    QTest::newRow("11 exercises") << QStringList{"--exercises", "11"}
                                  << "--exercises: expected a whole number from 1 to 10, got '11'";
    QTest::newRow("no exercises") << QStringList{"--exercises", "0"}
                                  << "--exercises: expected a whole number from 1 to 10, got '0'";
    QTest::newRow("unknown paper")
        << QStringList{"--paper", "a3"} << "--paper: expected a4 or letter, got 'a3'";
    QTest::newRow("seed with a fraction")
        << QStringList{"--seed", "1.5"}
        << "--seed: expected a whole number from 0 to 4294967295, got '1.5'";
    QTest::newRow("seed in words") << QStringList{"--seed", "lucky"}
                                   << "--seed: expected a whole number from 0 to 4294967295, got "
                                      "'lucky'";
    const QString notACode =
        "--code: expected a set code such as EZN2-NSKA or a seed from 0 to 4294967295, got ";
    QTest::newRow("code in words") << QStringList{"--code", "lucky"} << notACode + "'lucky'";
    QTest::newRow("code mistyped")
        << QStringList{"--code", "EZN2-NSKB"}
        << "--code: the set code 'EZN2-NSKB' does not check out: a character may be mistyped";
    QTest::newRow("code for other pupils")
        << QStringList{"--code", "EZN2-NSKA", "--pupils", "20"}
        << "--pupils: the set code EZN2-NSKA is for 30 pupils, got '20'";
    QTest::newRow("unknown layout") << QStringList{"--layout", "two"}
                                    << "--layout: expected all-on-one or one-per-page, got "
                                       "'two'";
    QTest::newRow("sheet beyond the set")
        << QStringList{"--code", "EZN2-NSKA", "--sheets", "3,31"}
        << "--sheets: expected sheet numbers from 1 to 30, such as 3,7-9, got '3,31'";
    QTest::newRow("sheets backwards") << QStringList{"--pupils", "9", "--sheets", "9-7"}
                                      << "--sheets: expected sheet numbers from 1 to 9, such as "
                                         "3,7-9, got '9-7'";
    // Cut off after the quote because the path of the temporary folder follows, and it differs on
    // each run.
    QTest::newRow("missing folder")
        << QStringList{"--output", "missing/set.pdf"} << "--output: the folder '";
    QTest::newRow("value missing") << QStringList{"--pupils"} << "Missing value after '--pupils'";
    // --seed must not be swallowed as the number of pupils. The line end shows that the message
    // stops there.
    QTest::newRow("value missing before the next option")
        << QStringList{"--pupils", "--seed", "5"} << "Missing value after '--pupils'.\n";
    QTest::newRow("option given twice")
        << QStringList{"--pupils", "3", "--pupils", "4"} << "--pupils: given more than once";
    // The repeat is reported rather than the x, so repeats must be looked for before a bad value
    // is reported.
    QTest::newRow("bad value, then a good one")
        << QStringList{"--pupils", "x", "--pupils", "3"} << "--pupils: given more than once";
    QTest::newRow("output given twice, two ways")
        << QStringList{"--output=a.pdf", "--output", "b.pdf"} << "--output: given more than once";
    QTest::newRow("output empty") << QStringList{"--output", ""}
                                  << "--output: expected a file name, got ''";
    QTest::newRow("output the folder itself")
        << QStringList{"--output", "."} << "--output: '.' is a folder";
    QTest::newRow("output a folder's name")
        << QStringList{"--output", "set/"} << "--output: expected a file name, got 'set/'";
    // Nothing is left of .PDF once the ending is taken off, whatever its case, so it isn't a name.
    QTest::newRow("output .pdf alone")
        << QStringList{"--output", ".PDF"} << "--output: expected a file name, got '.PDF'";
    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << "Unknown option 'colour'";
  }
  void badInputIsRefusedAndLeavesNothingBehind() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram, arguments, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("vorlane-sheets: " + message), qPrintable(run.err));
    // Hidden files count too, so a refusal may not leave even a temporary one.
    QCOMPARE(Files(folder.path()), QStringList());
  }

  void aFolderThatCannotBeWrittenIsRefused() {
    QTemporaryDir folder;
    QString target = folder.filePath("locked/set.pdf");
    // Root passes over permission bits, so a folder made read-only would not stop it.
    if (geteuid() == 0) {
      target = QStringLiteral("/proc/set.pdf");  // not even root may write there
    } else {
      QDir(folder.path()).mkdir("locked");
      QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    }
    const Run run = RunProgram(kProgram, {"--output", target}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("vorlane-sheets: --output: cannot write in the folder"),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(target));
  }

  void anEarlierSetIsReplacedOnlyByAWholeOne() {
    QTemporaryDir folder;
    QFile old(folder.filePath("set.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("last week's sheets");
    old.close();
    QVERIFY(QDir(folder.path()).mkdir("set-key.pdf"));  // the key cannot be written

    // The key's name is taken by a folder, so the run must fail without touching set.pdf, even
    // though that file alone could be replaced.
    Run run = RunProgram(kProgram, {"--output", "set.pdf"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("last week's sheets"));
    old.close();
    QCOMPARE(Files(folder.path()), (QStringList{"set-key.pdf", "set.pdf"}));

    QVERIFY(QDir(folder.path()).rmdir("set-key.pdf"));
    run = RunProgram(kProgram, {"--pupils", "3", "--output", "set.pdf"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfPages(folder.filePath("set.pdf")), 3);
    QCOMPARE(Files(folder.path()), (QStringList{"set-answers.csv", "set-key.pdf", "set.pdf"}));
  }

  void theOutputMustNameAFileOfItsOwn_data() {
    QTest::addColumn<QString>("made");  // set up in the folder before the run
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    QTest::newRow("an existing folder") << "mkdir sub"
                                        << "sub"
                                        << "--output: 'sub' is a folder";
    // With the link followed, both would be written to one file and the second would wipe out the
    // first.
    QTest::newRow("the key a link to the sheets")
        << "ln -s x.pdf x-key.pdf"
        << "x.pdf"
        << "--output: 'x-key.pdf' and 'x.pdf' are the same file";
    QTest::newRow("the sheets a link to the key")
        << "ln -s x-key.pdf x.pdf"
        << "x"
        << "--output: 'x-key.pdf' and 'x.pdf' are the same file";
    // The folder that counts is the one the link leads to, not the one the link is in. %1 is
    // filled in with the temporary folder when the row is run.
    QTest::newRow("a link into a missing folder")
        << "ln -s gone/x.pdf x.pdf"
        << "x.pdf"
        << "--output: the folder '%1/gone' does not exist";
    QTest::newRow("a device") << "ln -s /dev/null x.pdf"
                              << "x.pdf"
                              << "--output: 'x.pdf' is not a regular file";
  }
  void theOutputMustNameAFileOfItsOwn() {
    QFETCH(QString, made);
    QFETCH(QString, output);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QCOMPARE(RunInShell(made, folder.path()).exitCode, 0);
    const QStringList before = Files(folder.path());
    const Run run = RunProgram(kProgram, {"--seed", "1", "--output", output}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("vorlane-sheets: " + message.replace("%1", folder.path()) + "\n"),
             qPrintable(run.err));
    QCOMPARE(Files(folder.path()), before);
  }

  void aNameIsKeptByteForByte() {
    QTemporaryDir folder;
    // The doubled backslash leaves \xff for bash, whose $'...' quoting turns it into the single
    // byte 0xFF. That byte is not valid UTF-8, so a name that passes through decoded text could
    // come out changed.
    const Run run = RunInShell("exec \"$0\" --seed 1 --output $'bad\\xff.pdf'", folder.path());
    QCOMPARE(run.exitCode, 0);
    const std::set<std::string> names = FileNameBytes(folder.path());
    // Removed by their bytes, and before the comparison, which returns on failure: Qt may be
    // unable to name these files when the temporary folder cleans up.
    for (const std::string &name : names)
      unlink((QFile::encodeName(folder.path()).toStdString() + "/" + name).c_str());
    QCOMPARE(names,
             (std::set<std::string>{"bad\xff-answers.csv", "bad\xff-key.pdf", "bad\xff.pdf"}));
  }

  // A limit on the size of a file stops the writing where a full disk would; whatever the
  // limit, the run either writes two whole PDFs or nothing, and leaves an older set alone.
  void aFailedWriteIsReportedAndReplacesNothing_data() {
    QTest::addColumn<int>("limitKiB");
    QTest::addColumn<bool>("overOlderSet");
    // By default SIGXFSZ ends a process that writes past its limit; when it is ignored the write
    // fails with File too large instead, and an error can be reported.
    QTest::addColumn<bool>("signalIgnored");  // as the shell leaves SIGXFSZ to the program
    for (const int kib : {8, 12, 16, 17}) {
      QTest::addRow("%d KiB", kib) << kib << false << true;
      QTest::addRow("%d KiB, over an older set", kib) << kib << true << true;
    }
    QTest::newRow("16 KiB, the signal not ignored") << 16 << true << false;
    QTest::newRow("64 KiB, over an older set") << 64 << true << true;
  }
  void aFailedWriteIsReportedAndReplacesNothing() {
    QFETCH(int, limitKiB);
    QFETCH(bool, overOlderSet);
    QFETCH(bool, signalIgnored);
    QTemporaryDir folder;
    if (overOlderSet) {
      WriteFile(folder.filePath("c.pdf"), "last week's sheets");
      WriteFile(folder.filePath("c-key.pdf"), "last week's key");
    }
    // An ignored signal stays ignored across exec, so the trap reaches the program. bash counts
    // ulimit -f in KiB: 16 allows files up to 16384 bytes.
    const Run run = RunInShell(
        QStringLiteral(
            "%1ulimit -f %2; exec \"$0\" --pupils 1 --exercises 5 --seed 1 --output c.pdf")
            .arg(signalIgnored ? "trap '' XFSZ; " : "")
            .arg(limitKiB),
        folder.path());
    // Without a case that must succeed, a program that fails at any size would pass.
    if (limitKiB >= 64) QCOMPARE(run.exitCode, 0);  // room for both
    // For the small limits either outcome is accepted, and the exit code decides which files must
    // be there: all three, the older pair, or none.
    QCOMPARE(Files(folder.path()), run.exitCode == 0
                                       ? (QStringList{"c-answers.csv", "c-key.pdf", "c.pdf"})
                                   : overOlderSet ? (QStringList{"c-key.pdf", "c.pdf"})
                                                  : QStringList());
    if (run.exitCode == 0) {
      QCOMPARE(run.out, "Wrote c.pdf and c-key.pdf (set code " + ReportedCode(run) +
                            ").\nWrote c-answers.csv to fill in for marking.\n");
      QCOMPARE(PdfPages(folder.filePath("c.pdf")), 1);
      QCOMPARE(ReadKey(folder.filePath("c-key.pdf")).size(), size_t(1));
      return;
    }
    QCOMPARE(run.exitCode, 2);
    // Either file may be the one that passes the limit, so the pattern takes both names.
    QVERIFY2(run.err.contains(QRegularExpression("^vorlane-sheets: --output: could not write "
                                                 "'c(-key)?.pdf' \\(File too large\\)\n")),
             qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    if (overOlderSet) {
      QCOMPARE(ReadFile(folder.filePath("c.pdf")), QByteArray("last week's sheets"));
      QCOMPARE(ReadFile(folder.filePath("c-key.pdf")), QByteArray("last week's key"));
    }
  }

  // However the run is ended while it writes, it leaves a whole pair or nothing.
  void aRunEndedWhileWritingLeavesNothingHalfDone_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    // SIGKILL can't be caught, so no clean-up code runs; an unfinished file must not be visible in
    // the folder in the first place.
    QTest::newRow("SIGKILL") << int(SIGKILL);
  }
  void aRunEndedWhileWritingLeavesNothingHalfDone() {
    QFETCH(int, signal);
    QTemporaryDir folder;
    QProcess run;
    run.setWorkingDirectory(folder.path());
    // 500 pupils and 10 exercises are the largest set the options allow, to keep the run busy past
    // the 300 ms wait below.
    run.start(kProgram, {"--pupils", "500", "--exercises", "10", "--output", "big.pdf"});
    QVERIFY(run.waitForStarted());
    QTest::qWait(300);
    ::kill(static_cast<pid_t>(run.processId()), signal);
    QVERIFY(run.waitForFinished(120000));
    const QStringList left = Files(folder.path());
    QVERIFY2(left.isEmpty() || left == (QStringList{"big-key.pdf", "big.pdf"}),
             qPrintable(left.join(' ')));
    if (!left.isEmpty()) QCOMPARE(PdfPages(folder.filePath("big.pdf")), 500);
  }

  // Both files are written whole before either is put in place, so a name refused only
  // then leaves the older set as it was.
  void aKeyThatCannotBePutInPlaceLeavesTheOlderSheets() {
    QTemporaryDir folder;
    // 248 characters and .pdf make 252, which fits, but with -key.pdf they make 256, one more than
    // a name may have.
    const QString stem(248, QLatin1Char('n'));  // the key's name passes 255 bytes
    WriteFile(folder.filePath(stem + ".pdf"), "last week's sheets");
    const Run run = RunProgram(kProgram, {"--seed", "1", "--output", stem}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("vorlane-sheets: --output: could not write '" + stem +
                                "-key.pdf' (File name too long)\n"),
             qPrintable(run.err));
    QCOMPARE(Files(folder.path()), QStringList{stem + ".pdf"});
    QCOMPARE(ReadFile(folder.filePath(stem + ".pdf")), QByteArray("last week's sheets"));
  }

  void sheetsThatCannotBePutInPlaceGiveTheOlderKeyBack() {
    QTemporaryDir folder;
    WriteFile(folder.filePath("set-key.pdf"), "last week's key");
    const QString tooLong = QString(300, QLatin1Char('n')) + ".pdf";
    // Makes set.pdf a link to a name of 304 characters, which can't be created, so the run fails
    // at the sheets while the key's own name is fine.
    QVERIFY(QFile::link(tooLong, folder.filePath("set.pdf")));
    const Run run = RunProgram(kProgram, {"--seed", "1", "--output", "set.pdf"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(
                 "vorlane-sheets: --output: could not write 'set.pdf' (File name too long)\n"),
             qPrintable(run.err));
    QCOMPARE(Files(folder.path()), (QStringList{"set-key.pdf", "set.pdf"}));
    QCOMPARE(ReadFile(folder.filePath("set-key.pdf")), QByteArray("last week's key"));
    QCOMPARE(QFileInfo(folder.filePath("set.pdf")).symLinkTarget(), folder.filePath(tooLong));
  }

  void aOnTheLeftAndBOnTheRightOfTheLine() {
    QTemporaryDir folder;
    QCOMPARE(RunProgram(kProgram, {"--seed", "3", "--output", "ab.pdf"}, folder.path()).exitCode,
             0);
    const std::vector<PdfWord> words = PdfWordPages(folder.filePath("ab.pdf"), 1).at(0).words;
    const PdfWord &a = Only(words, "A");
    const PdfWord &b = Only(words, "B");
    const PdfWord &twenty = Only(words, "20");  // under B, at X = 20
    constexpr double kPointsPerMm = 72 / 25.4;
    // B is at X = 20, above the middle of the label 20. The grid is 200 mm wide, so A lies 200 x
    // 72 / 25.4 = 566.9 points to the left.
    const double bAt = (twenty.left + twenty.right) / 2;
    const double aAt = bAt - 200 * kPointsPerMm;
    // Both letters stand inside the grid, within 6 mm of their end of the line: A to the right of
    // X = 0, B to the left of X = 20.
    QVERIFY2(a.left > aAt && a.right < aAt + 6 * kPointsPerMm, qPrintable(QString::number(a.left)));
    QVERIFY2(b.right < bAt && b.left > bAt - 6 * kPointsPerMm, qPrintable(QString::number(b.left)));
    QVERIFY(std::abs(a.bottom - b.bottom) < 0.5);
    // Positions grow down the page, so a smaller value is higher up.
    QVERIFY(a.bottom < twenty.top);
  }

  void theKeyListsEverySheetOnceOverItsPages_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<int>("keyPages");
    // 16 sheets need a second page, so 15 fit on an A4 one; 40 take three. US Letter fits one
    // sheet more, 16.
    QTest::newRow("A4, one more than a page") << "a4" << 16 << 2;
    QTest::newRow("A4, three pages") << "a4" << 40 << 3;
    QTest::newRow("US Letter, one more than a page") << "letter" << 17 << 2;
  }
  void theKeyListsEverySheetOnceOverItsPages() {
    QFETCH(QString, paper);
    QFETCH(int, pupils);
    QFETCH(int, keyPages);
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram,
                               {"--pupils", QString::number(pupils), "--exercises", "2", "--paper",
                                paper, "--seed", "5", "--output", "big.pdf"},
                               folder.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(PdfPages(folder.filePath("big-key.pdf")), keyPages);
    const std::vector<KeyRow> key = ReadKey(folder.filePath("big-key.pdf"));
    const QStringList sheets = PdfPageTexts(folder.filePath("big.pdf"));
    QCOMPARE(key.size(), size_t(pupils));
    QCOMPARE(sheets.size(), pupils);
    // The key must run on in order across its page breaks; a sheet dropped or repeated there would
    // shift the numbers.
    for (int s = 0; s < pupils; ++s) {
      QCOMPARE(key[s].sheet, s + 1);
      const auto bac = AllMatches(sheets[s], "Draw BAC \\d+ degrees");
      QCOMPARE(bac.size(), size_t(2));
      for (int e = 0; e < 2; ++e)
        QCOMPARE(bac[e][0],
                 AngleText("BAC", key[s].points[e].first, key[s].points[e].second, true));
    }
  }

  void countsOfOneAreSingular() {
    QTemporaryDir folder;
    const Run run = RunProgram(kProgram, {"--exercises", "1", "--seed", "8"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(PdfPageTexts(folder.filePath("vorlane-sheets-key.pdf"))
                .join('\n')
                .contains("Set code " + ReportedCode(run) + ": 1 pupil, 1 exercise a sheet"));
  }

  void aRunSaysNothingOfQtsRuntimeFolder() {
    QTemporaryDir folder;
    // Qt normally warns on standard error when XDG_RUNTIME_DIR is empty; the run must keep even
    // that away.
    const Run run = RunProgram(kProgram, {"--seed", "1"}, folder.path(), {"XDG_RUNTIME_DIR="});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
  }

  void outputThatCannotBeWrittenFailsTheRun_data() {
    QTest::addColumn<QString>("options");
    QTest::newRow("help") << "--help";
    QTest::newRow("help with Qt's options") << "--help-all";
    QTest::newRow("version") << "--version";
    QTest::newRow("a set made") << "--seed 1";
  }
  void outputThatCannotBeWrittenFailsTheRun() {
    QFETCH(QString, options);
    QTemporaryDir folder;
    // Writes to /dev/full fail with No space left on device. Standard error isn't redirected, so
    // the message can still be read, and options is unquoted so that bash splits "--seed 1" into
    // two arguments.
    const Run run = RunInShell("exec \"$0\" " + options + " > /dev/full", folder.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("vorlane-sheets: could not write the output (No space left on "
                                     "device)\n"));
  }

  void helpAndVersionAnswerOnStandardOutput() {
    const Run version = RunProgram(kProgram, {"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringLiteral("vorlane-sheets " VORLANE_VERSION "\n"));
    QTemporaryDir folder;
    for (const char *asked : {"--help", "--help-all"}) {
      const Run help = RunProgram(kProgram, {asked}, folder.path());
      QCOMPARE(help.exitCode, 0);
      QVERIFY2(help.out.startsWith("Usage: vorlane-sheets [options]\n"), qPrintable(help.out));
      for (const char *option :
           {"--pupils", "--exercises", "--paper", "--code", "--layout", "--sheets", "--output"})
        QVERIFY2(help.out.contains(option), option);
      QVERIFY(!help.out.contains("--seed"));  // still taken, but --code is the way now
    }
    QCOMPARE(Files(folder.path()), QStringList());
  }
};

// No window or GUI application is needed in this process: the pages are drawn by the program and
// its helpers, and images can be read without one.
QTEST_GUILESS_MAIN(SheetsOutputTest)
#include "sheets_output_tests.moc"
