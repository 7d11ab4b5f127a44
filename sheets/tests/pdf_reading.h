// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <vector>

// What a teacher's printer gets, read back with poppler's tools.
struct Run {
  // Stays -1 until a program has ended normally; a crash gives -1 too.
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs a program to its end and returns its exit code and both outputs as text. It blocks the
// caller, and each entry of `environment` is a NAME=value setting.
inline Run RunProgram(const QString &program, const QStringList &arguments,
                      const QString &folder = QString(), const QStringList &environment = {}) {
  QProcess process;
  process.setWorkingDirectory(folder);
  // Starting from the system's environment keeps PATH and the like; the settings are added or
  // replace a value of the same name.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Splits at the first "=" only, so "A=b=c" sets A to "b=c".
  for (const QString &setting : environment)
    env.insert(setting.section('=', 0, 0), setting.section('=', 1));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  // False after two minutes, and also if the program could not be started; either way the test run
  // ends here.
  if (!process.waitForFinished(120000)) qFatal("%s did not finish", qPrintable(program));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// `field` goes into the pattern unescaped, so characters special to regular expressions count as
// such. A field that is not found gives an empty string, which PdfPages turns into 0.
inline QString PdfInfo(const QString &pdf, const QString &field) {
  const Run info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                QRegularExpression::MultilineOption);
  return line.match(info.out).captured(1).trimmed();
}

inline int PdfPages(const QString &pdf) {
  return PdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// The text of each page, in reading order, laid out as on the page.
inline QStringList PdfPageTexts(const QString &pdf) {
  QStringList pages =
      RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
          .out.split(QLatin1Char('\f'));
  // pdftotext ends each page with a form feed, so two pages split into three pieces. Just one
  // blank piece is dropped, which keeps a last page that is itself blank.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Leaves page.png in `folder`, so a second call with the same folder overwrites the first picture.
// If the tool wrote nothing and no older picture is there, the image is null.
inline QImage RenderPage(const QString &pdf, int page, int dpi, const QString &folder) {
  const QString stem = folder + QStringLiteral("/page");
  const QString number = QString::number(page);
  RunProgram(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
              QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), number,
              QStringLiteral("-l"), number, pdf, stem});
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// In each entry, index 0 is the whole match and the groups follow from 1.
inline std::vector<QStringList> AllMatches(const QString &text, const QString &pattern) {
  std::vector<QStringList> found;
  auto matches = QRegularExpression(pattern).globalMatch(text);
  while (matches.hasNext()) found.push_back(matches.next().capturedTexts());
  return found;
}
