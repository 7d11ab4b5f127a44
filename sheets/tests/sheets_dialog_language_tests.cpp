// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets window in the teacher's language, and its choice of the set's language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "sheets_dialog.h"

using vorlane::sheets::SheetsDialog;

namespace {

// Sets the language for the whole process, so it has to be called before the dialog is built.
// LC_ALL outranks LC_MESSAGES, which outranks LANG; both are removed so that the settings of the
// machine running the tests cannot override the locale given here.
void UseLanguage(const char *language, const char *locale) {
  qputenv("LANGUAGE", language);
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANG", locale);
}

// Every text the window shows of its own: labels, buttons, the code's hint.
QStringList OwnTexts(const SheetsDialog &dialog) {
  // The status label is left out below, and so are the entries of the language choice; a new
  // button or combo box has to be added here by hand, while a new label is found by itself.
  QStringList texts{dialog.windowTitle(), dialog.code->placeholderText(), dialog.code->toolTip()};
  for (const QLabel *label : dialog.findChildren<QLabel *>())
    if (label != dialog.status) texts << label->text();
  for (const QPushButton *button : {dialog.savePdf, dialog.print, dialog.markAnswers, dialog.close})
    texts << button->text();
  for (int i = 0; i < dialog.layoutChoice->count(); ++i) texts << dialog.layoutChoice->itemText(i);
  for (int i = 0; i < dialog.paper->count(); ++i) texts << dialog.paper->itemText(i);
  return texts;
}

}  // namespace

class SheetsDialogLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after every test function and every data row, failed ones included, so no
  // test leaves its language to the next.
  void cleanup() { UseLanguage("", "en_US.UTF-8"); }

  // The & in a button's text marks its Alt key, so it is part of what is compared. There is no
  // language "xx", which shows the fall back to English.
  void theWindowSpeaksTheRegionalLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QByteArray("de") << "Vorlane-Arbeitsblätter"
                            << "PDF s&peichern…"
                            << "Deutsch";
    QTest::newRow("French") << QByteArray("fr") << "Fiches Vorlane"
                            << "En&registrer le PDF…"
                            << "Français";
    QTest::newRow("Spanish") << QByteArray("es") << "Hojas de Vorlane"
                             << "&Guardar PDF…"
                             << "Español";
    QTest::newRow("unknown, so English") << QByteArray("xx") << "Vorlane Sheets"
                                         << "&Save PDF…"
                                         << "English";
  }

  void theWindowSpeaksTheRegionalLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    QFETCH(QString, save);
    QFETCH(QString, chosen);
    UseLanguage(language.constData(), "en_US.UTF-8");
    SheetsDialog dialog;
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.savePdf->text(), save);
    // The set is made in the window's language unless the teacher picks another.
    QCOMPARE(dialog.languageChoice->currentText(), chosen);
    // The codes kept behind the entries are compared, not the names shown, and both their set and
    // their order must be the same in every window language.
    QStringList offered;
    for (int i = 0; i < dialog.languageChoice->count(); ++i)
      offered << dialog.languageChoice->itemData(i).toString();
    QCOMPARE(offered, (QStringList{"de", "en", "es", "fr"}));
  }

  // The papers by their names in the window's language; what the set keeps is the paper's.
  void thePapersAreNamedInTheWindowsLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("papers");
    QTest::newRow("German") << QByteArray("de") << QStringList{"A4", "US-Letter"};
    QTest::newRow("French") << QByteArray("fr") << QStringList{"A4", "Lettre US"};
    QTest::newRow("Spanish") << QByteArray("es") << QStringList{"A4", "Carta (EE. UU.)"};
    QTest::newRow("unknown, so English") << QByteArray("xx") << QStringList{"A4", "US Letter"};
  }

  void thePapersAreNamedInTheWindowsLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QStringList, papers);
    UseLanguage(language.constData(), "en_US.UTF-8");
    SheetsDialog dialog;
    QStringList shown;
    QStringList names;
    // The text shown is translated, but the data behind it must stay "a4" and "letter", the same
    // words that the --paper option takes.
    for (int i = 0; i < dialog.paper->count(); ++i) {
      shown << dialog.paper->itemText(i);
      names << dialog.paper->itemData(i).toString();
    }
    QCOMPARE(shown, papers);
    QCOMPARE(names, (QStringList{"a4", "letter"}));
  }

  void noTextOfTheWindowStaysEnglishInThePseudoLanguage() {
    UseLanguage("pseudo", "en_US.UTF-8");
    SheetsDialog dialog;
    // One such character anywhere in a text is enough to count it as translated. The names of the
    // papers are among the texts, so even A4 must carry a mark.
    const QRegularExpression pseudo(QString::fromUtf8("[àéîöüçñýÅÉÎÖÜŠ~]"));
    const QStringList texts = OwnTexts(dialog);
    // Without a least number, a list that came out empty would pass the loop below with nothing
    // checked.
    QVERIFY(texts.size() >= 14);
    for (const QString &text : texts) QVERIFY2(text.contains(pseudo), qPrintable(text));
  }

  void aBadCodeIsToldInTheWindowsLanguage() {
    UseLanguage("de", "de_DE.UTF-8");
    SheetsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The code has the right shape but a wrong last symbol, so the warning is the one for a
    // mistyped code, not the one for a text that is no code.
    dialog.code->setText(QStringLiteral("EZN2-NSKB"));
    QStringList said;
    QTimer closer;  // closes the warning with Escape, as a user would, once it is up
    connect(&closer, &QTimer::timeout, &dialog, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      // The timer goes on firing every 5 ms, so this waits until a message box is visible and then
      // records it only once.
      if (!box || !box->isVisible() || !said.isEmpty()) return;
      // The text is read before Escape is sent, since the box may be gone afterwards.
      said << box->text();
      QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    // The timer has to run before the key is sent: a modal box run by exec() holds up the caller
    // until it is closed, and only a timer firing inside its event loop can close it.
    closer.start(5);
    // Alt+P works through the & in the German text of the button, so a translation that moves the
    // & breaks this step.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_P, Qt::AltModifier);  // PDF s&peichern
    QTRY_COMPARE(said, QStringList{"Der Satzcode „EZN2-NSKB“ stimmt nicht: Vielleicht ist ein "
                                   "Zeichen vertippt."});
  }

  // Qt's own OK would stay English: the box's button is the catalogue's too.
  void aWarningsButtonIsInTheWindowsLanguage() {
    UseLanguage("pseudo", "en_US.UTF-8");
    SheetsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.code->setText(QStringLiteral("EZN2-NSKB"));
    QStringList buttons;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &dialog, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || !buttons.isEmpty()) return;
      // Every button is collected, so the count of one below also shows that the warning offers no
      // second, untranslated button.
      for (const QAbstractButton *button : box->buttons()) buttons << button->text();
      QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    closer.start(5);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);  // Save PDF, the default button
    // Keeps the event loop running until the timer has recorded the button, and ends the test if
    // it never does, so buttons[0] below exists.
    QTRY_COMPARE(buttons.size(), 1);
    QVERIFY2(buttons[0].contains(QRegularExpression(QString::fromUtf8("[ÖÉ~]"))),
             qPrintable(buttons[0]));
  }
};

// Widgets need a QApplication, which this macro creates when QtWidgets is in use; a guiless main
// would not do.
QTEST_MAIN(SheetsDialogLanguageTest)
#include "sheets_dialog_language_tests.moc"
