// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "pdf_reading.h"

// Where each word stands on a page as pdftotext -bbox reads it, in points from the page's
// top-left corner; and checks over them that hold in every language.
struct PdfWord {
  QString text;
  double left, top, right, bottom;
};

struct PdfWordPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

inline QString XmlText(QString text) {
  return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Every page of `pdf`, or only page `page` (1 is the first) when one is given.
inline std::vector<PdfWordPage> PdfWordPages(const QString &pdf, int page = 0) {
  QStringList arguments{QStringLiteral("-bbox")};
  if (page > 0)
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
              << QString::number(page);
  const QString html =
      RunProgram(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")).out;
  static const QRegularExpression pageTag(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">(.*?)</page>"),
      QRegularExpression::DotMatchesEverythingOption);
  std::vector<PdfWordPage> pages;
  auto found = pageTag.globalMatch(html);
  while (found.hasNext()) {
    const QRegularExpressionMatch match = found.next();
    PdfWordPage read{match.captured(1).toDouble(), match.captured(2).toDouble(), {}};
    for (const QStringList &m :
         AllMatches(match.captured(3),
                    QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                   "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>")))
      read.words.push_back(
          {XmlText(m[5]), m[1].toDouble(), m[2].toDouble(), m[3].toDouble(), m[4].toDouble()});
    pages.push_back(std::move(read));
  }
  return pages;
}

inline QString Described(const PdfWord &word) {
  return QStringLiteral("'%1' at (%2, %3)-(%4, %5) pt")
      .arg(word.text)
      .arg(word.left, 0, 'f', 1)
      .arg(word.top, 0, 'f', 1)
      .arg(word.right, 0, 'f', 1)
      .arg(word.bottom, 0, 'f', 1);
}

// Words that run into each other: boxes that share more than `slack` points of width and
// more than half the lower one's height. pdftotext's box is the font's whole height, ascent
// to descent, so lines set close share a sliver of it without their letters touching.
inline QStringList CollidingWords(const PdfWordPage &page, double slack = 0.3) {
  std::vector<PdfWord> words = page.words;
  std::sort(words.begin(), words.end(),
            [](const PdfWord &a, const PdfWord &b) { return a.top < b.top; });
  QStringList found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = i + 1; j < words.size() && words[j].top < words[i].bottom; ++j) {
      const PdfWord &a = words[i], &b = words[j];
      const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double down = std::min(a.bottom, b.bottom) - b.top;
      if (across > slack && down > (b.bottom - b.top) / 2)
        found << Described(a) + QStringLiteral(" runs into ") + Described(b);
    }
  }
  return found;
}

// Words that reach into the page's margin of `margin` points on any side.
inline QStringList WordsInMargin(const PdfWordPage &page, double margin) {
  QStringList found;
  for (const PdfWord &word : page.words)
    if (word.left < margin || word.top < margin || word.right > page.width - margin ||
        word.bottom > page.height - margin)
      found << Described(word);
  return found;
}

// Words that read as plain English in the build's pseudo-language, which accents every
// vowel of a text that comes from the catalogue: a word with an unaccented a, e, i, o or u.
// What stays as typed is left out: options (--pupils), file names and commands
// (vorlane-sheets, NAME-key.pdf), and whatever `allowed` matches whole (names, set codes),
// each word taken without the punctuation around it.
inline QStringList PlainEnglishWords(const PdfWordPage &page, const QRegularExpression &allowed) {
  static const QRegularExpression around(
      QStringLiteral("^[\\[\\](){}\"'.,:;!?~«»“”‘’]+|"
                     "[\\[\\](){}\"'.,:;!?~«»“”‘’]+$"));
  static const QRegularExpression typed(QStringLiteral("^--|\\w[./_-]\\w"));
  static const QRegularExpression vowel(QStringLiteral("[aeiouAEIOU]"));
  const QRegularExpression whole(QRegularExpression::anchoredPattern(allowed.pattern()));
  QStringList found;
  for (const PdfWord &word : page.words) {
    const QString bare = QString(word.text).remove(around);
    if (bare.contains(vowel) && !bare.contains(typed) && !whole.match(bare).hasMatch())
      found << Described(word);
  }
  return found;
}
