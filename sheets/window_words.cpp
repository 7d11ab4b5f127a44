// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_words.h"

#include <QMessageBox>
#include <QPushButton>

#include "language_choice.h"

namespace vorlane::sheets {

using catalogue::Say;

std::string WindowLanguage() {
  return catalogue::DesktopLanguage();
}

QString Tr(const catalogue::Message &message) {
  return QString::fromStdString(catalogue::Worded(message, WindowLanguage()));
}

// Qt's own button texts are English unless Qt's translations are installed and loaded:
// the buttons are worded from the catalogue, as the rest of the window is.
bool AskYesNo(QWidget *parent, const QString &title, const QString &text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  // TRANSLATORS: the answers of a question box; the & goes before the letter that answers
  // with a key, a different one in each.
  box.button(QMessageBox::Yes)->setText(Tr(Say("&Yes")));
  box.button(QMessageBox::No)->setText(Tr(Say("&No")));
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void Warn(QWidget *parent, const QString &title, const QString &text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.button(QMessageBox::Ok)->setText(Tr(Say("OK")));
  box.exec();
}

}  // namespace vorlane::sheets
