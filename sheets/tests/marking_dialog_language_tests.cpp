// SPDX-License-Identifier: GPL-3.0-or-later
// The marking window in the teacher's language: every text of its own from the catalogue,
// its keys working in each language, and the same answers saved whatever the language.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "marking_dialog.h"
#include "marking_table.h"

using vorlane::sheets::MarkingDialog;

namespace {

void UseLanguage(const char *language) {
  qputenv("LANGUAGE", language);
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANG", "en_US.UTF-8");
}

vorlane::sheets::ClassSet TheSet() {
  vorlane::sheets::SetOptions options;
  options.pupils = 3;
  options.exercises = 2;
  options.seed = 11;
  return vorlane::sheets::MakeClassSet(options);
}

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The key that presses a control whose text marks a letter with "&", as Qt reads it.
QKeyCombination Mnemonic(const QString &text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  if (key.isEmpty()) qFatal("'%s' has no & letter", qPrintable(text));
  return key[0];
}

// The letter after the "&" of a text, in lower case; none when it has none.
QString MnemonicLetter(const QString &text) {
  const QRegularExpressionMatch letter = QRegularExpression("&([^&])").match(text);
  return letter.hasMatch() ? letter.captured(1).toLower() : QString();
}

// The marking window, shown, driven by keys; its files go where the test says.
class Window {
 public:
  explicit Window(const QString &work, const QString &answersPath = {},
                  const QString &openPath = {})
      : dialog(std::make_unique<MarkingDialog>(set, work)) {
    dialog->setChooseOpenPath([this, openPath](QWidget *, const QString &) {
      chosen << QStringLiteral("open");
      return openPath;
    });
    dialog->setChooseAnswersPath([this, answersPath](QWidget *, const QString &) {
      chosen << QStringLiteral("answers");
      return answersPath;
    });
    dialog->setChooseReportPath([this](QWidget *, const QString &) {
      chosen << QStringLiteral("report");
      return QString();
    });
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get())) qFatal("the marking window is not active");
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog->windowHandle(), key, modifiers);
  }
  void Press(QKeyCombination key) { Press(key.key(), key.keyboardModifiers()); }
  void Type(const QString &text) {
    for (const QChar c : text) QTest::keyClick(dialog->windowHandle(), c.toLatin1());
  }
  // The first exercise of sheet 1 answered right, and its name typed: Tab across, Enter.
  void TypeARightAnswer() {
    const auto &e = set.sheets[0].exercises[0];
    Type(QStringLiteral("Ann"));
    Press(Qt::Key_Tab);
    Type(QString::number(static_cast<int>(e.CrossPoint.X)));
    Press(Qt::Key_Tab);
    Type(QString::number(static_cast<int>(e.CrossPoint.Y)));
    Press(Qt::Key_Return);
  }
  QString Judgement(int row, int column) const {
    return dialog->answers->item(row, column)->data(vorlane::sheets::kJudgementRole).toString();
  }
  QList<QPushButton *> Buttons() const {
    return {dialog->openAnswers, dialog->saveAnswers, dialog->saveReport, dialog->forget,
            dialog->close};
  }

  const vorlane::sheets::ClassSet set = TheSet();
  std::unique_ptr<MarkingDialog> dialog;
  QStringList chosen;  // which of the file dialogs was asked for
};

// Each message box that comes up: what it said and its buttons, then answered with a key
// made from one of its buttons, as a user would.
class BoxAnswerer : public QObject {
 public:
  using Choose = std::function<QKeyCombination(QMessageBox &)>;
  explicit BoxAnswerer(Choose choose) {
    connect(&timer_, &QTimer::timeout, this, [this, choose] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == answered_) return;
      answered_ = box;
      said << box->text();
      for (const QAbstractButton *button : box->buttons()) buttons << button->text();
      const QKeyCombination key = choose(*box);
      QTest::keyClick(box->windowHandle(), key.key(), key.keyboardModifiers());
    });
    timer_.start(5);
  }
  QStringList said;
  QStringList buttons;

 private:
  QTimer timer_;
  QPointer<QMessageBox> answered_;
};

QKeyCombination Escape(QMessageBox &) {
  return QKeyCombination(Qt::Key_Escape);
}

QKeyCombination Yes(QMessageBox &box) {
  return Mnemonic(box.button(QMessageBox::Yes)->text());
}

// A text that po_table's pseudo-language made: accented, and lengthened with "~".
const QRegularExpression kPseudo(QString::fromUtf8("[àéîöüçñýÅÉÎÖÜŠ~]"));

}  // namespace

class MarkingDialogLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { UseLanguage(""); }

  void noTextOfTheWindowStaysEnglishInThePseudoLanguage() {
    UseLanguage("pseudo");
    QTemporaryDir work;
    Window w(work.path(), {}, work.filePath("missing.csv"));
    w.TypeARightAnswer();
    w.Press(Qt::Key_Up);
    w.Press(Qt::Key_Backtab);
    w.Type(QStringLiteral("x"));  // X1 of sheet 1 now not a number
    w.Press(Qt::Key_Return);
    w.Press(Qt::Key_Up);

    QStringList texts{w.dialog->windowTitle()};
    for (const QWidget *widget : w.dialog->findChildren<QWidget *>()) {
      for (const QString &text : {widget->toolTip(), widget->accessibleName()})
        if (!text.isEmpty()) texts << text;
      if (const auto *label = qobject_cast<const QLabel *>(widget);
          label && !label->text().isEmpty())
        texts << label->text();
      if (const auto *button = qobject_cast<const QPushButton *>(widget)) texts << button->text();
    }
    for (int column = 0; column < w.dialog->answers->columnCount(); ++column)
      texts << w.dialog->answers->horizontalHeaderItem(column)->text();
    texts << w.Judgement(0, 1);  // the slip
    // The verdict is the pupil's window's, in its English; the slip beside it is not.
    const QString said = w.dialog->answers->item(0, 1)->toolTip();
    QVERIFY2(said.startsWith(QStringLiteral("[Your X or Y isn't a number. (")), qPrintable(said));
    texts << said.mid(said.indexOf('(') + 1);
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    texts << w.dialog->status->text();  // one step undone, then the name's
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    texts << w.dialog->status->text();  // nothing more to undo
    w.Press(Qt::Key_Tab);
    w.Type(QStringLiteral("3"));
    w.Press(Qt::Key_Tab);
    w.Type(QStringLiteral("55"));
    texts << w.Judgement(0, 2);  // the distance

    BoxAnswerer answerer(&Escape);
    w.Press(Mnemonic(w.dialog->forget->text()));
    QTRY_COMPARE(answerer.said.size(), 1);
    w.Press(Mnemonic(w.dialog->openAnswers->text()));  // a file that is not there
    QTRY_COMPARE(answerer.said.size(), 2);
    texts << answerer.said << answerer.buttons;
    // The file's failure is worded too; only the system's reason is the system's.
    QVERIFY2(answerer.said[1].contains(QString::fromUtf8("[çàññöt réàd '")),
             qPrintable(answerer.said[1]));

    QVERIFY(texts.size() >= 20);  // the walk found the window's texts
    for (const QString &text : texts) QVERIFY2(text.contains(kPseudo), qPrintable(text));
  }

  void theWindowSpeaksTheRegionalLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("halfDone");
    QTest::addColumn<QString>("forgot");
    QTest::newRow("German") << QByteArray("de") << "Antworten korrigieren, Satzcode %1"
                            << "richtig"
                            << "Rückgängig gemacht."
                            << "keine Zahl"
                            << "Das für Satzcode %1 Eingegebene ist vergessen.";
    QTest::newRow("French") << QByteArray("fr") << "Corriger les réponses, code de la série %1"
                            << "juste"
                            << "Annulé."
                            << "pas un nombre"
                            << "Ce qui avait été saisi pour le code de série %1 est oublié.";
    QTest::newRow("Spanish") << QByteArray("es") << "Corregir respuestas, código del juego %1"
                             << "bien"
                             << "Deshecho."
                             << "no es un número"
                             << "Se ha olvidado lo escrito para el código del juego %1.";
  }

  // A mark typed, its Y undone and redone, saved with the button's own key: the same file
  // as in English; then the class forgotten, answering the box with its Yes key.
  void theWindowSpeaksTheRegionalLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QString, title);
    QFETCH(QString, right);
    QFETCH(QString, undone);
    QFETCH(QString, halfDone);
    QFETCH(QString, forgot);
    QTemporaryDir folder;
    const QString code = QString::fromStdString(vorlane::sheets::SetCodeText(TheSet().options));
    QByteArray english;
    {
      UseLanguage("en");
      Window w(folder.filePath("work-en"), folder.filePath("en-answers.csv"));
      w.TypeARightAnswer();
      w.Press(Mnemonic(w.dialog->saveAnswers->text()));
      QTRY_COMPARE(w.chosen, QStringList{"answers"});
      english = ReadFile(folder.filePath("en-answers.csv"));
      QVERIFY(english.contains(",Ann,"));
    }
    UseLanguage(language.constData());
    Window w(folder.filePath("work"), folder.filePath("answers.csv"));
    QCOMPARE(w.dialog->windowTitle(), title.arg(code));
    w.TypeARightAnswer();
    QCOMPARE(w.Judgement(0, 1), right);
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.dialog->status->text(), undone);
    QCOMPARE(w.Judgement(0, 1), halfDone);  // Y taken back, X left
    w.Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Judgement(0, 1), right);
    w.Press(Mnemonic(w.dialog->saveAnswers->text()));
    QTRY_COMPARE(w.chosen, QStringList{"answers"});
    QCOMPARE(ReadFile(folder.filePath("answers.csv")), english);
    QVERIFY2(w.dialog->status->text().contains(folder.filePath("answers.csv")),
             qPrintable(w.dialog->status->text()));

    BoxAnswerer answerer(&Yes);
    w.Press(Mnemonic(w.dialog->forget->text()));
    QTRY_COMPARE(answerer.said.size(), 1);
    QTRY_COMPARE(w.dialog->status->text(), forgot.arg(code));
    QVERIFY(!QFile::exists(w.dialog->workFile()));
  }

  void eachButtonHasALetterOfItsOwnInEachLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("English") << QByteArray("en");
    QTest::newRow("German") << QByteArray("de");
    QTest::newRow("French") << QByteArray("fr");
    QTest::newRow("Spanish") << QByteArray("es");
    QTest::newRow("pseudo") << QByteArray("pseudo");
  }

  // Alt and the letter opens what the button opens; the question box's Yes and No differ.
  void eachButtonHasALetterOfItsOwnInEachLanguage() {
    QFETCH(QByteArray, language);
    UseLanguage(language.constData());
    QTemporaryDir work;
    Window w(work.path());
    QStringList letters;
    for (const QPushButton *button : w.Buttons()) {
      const QString letter = MnemonicLetter(button->text());
      if (button == w.dialog->close) {
        QCOMPARE(letter, QString());  // closed with Escape
        continue;
      }
      QVERIFY2(!letter.isEmpty() && !letters.contains(letter), qPrintable(button->text()));
      letters << letter;
    }
    w.Press(Mnemonic(w.dialog->openAnswers->text()));
    w.Press(Mnemonic(w.dialog->saveAnswers->text()));
    w.Press(Mnemonic(w.dialog->saveReport->text()));
    QTRY_COMPARE(w.chosen, (QStringList{"open", "answers", "report"}));

    QStringList boxLetters;
    BoxAnswerer answerer([&boxLetters](QMessageBox &box) {
      for (const auto answer : {QMessageBox::Yes, QMessageBox::No})
        boxLetters << MnemonicLetter(box.button(answer)->text());
      return Mnemonic(box.button(QMessageBox::No)->text());
    });
    w.TypeARightAnswer();
    w.Press(Mnemonic(w.dialog->forget->text()));
    QTRY_COMPARE(answerer.said.size(), 1);
    QCOMPARE(boxLetters.size(), 2);
    QVERIFY2(!boxLetters[0].isEmpty() && !boxLetters[1].isEmpty() && boxLetters[0] != boxLetters[1],
             qPrintable(answerer.buttons.join(", ")));
    QTRY_VERIFY(QFile::exists(w.dialog->workFile()));  // No keeps it
    QCOMPARE(w.dialog->answers->item(0, 0)->text(), QStringLiteral("Ann"));
  }

  void longerTextsAreNotCut_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("German") << QByteArray("de");
    QTest::newRow("pseudo") << QByteArray("pseudo");
  }

  // Every button as wide as its text asks, every wrapped line as high, every column head
  // as wide as its head; a cell as wide as the longest slip in the window's language.
  void longerTextsAreNotCut() {
    QFETCH(QByteArray, language);
    UseLanguage(language.constData());
    QTemporaryDir work;
    Window w(work.path());
    QVERIFY(QTest::qWaitForWindowExposed(w.dialog.get()));
    for (const QPushButton *button : w.Buttons())
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    for (const QLabel *label : {w.dialog->setLabel, w.dialog->kept})
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
    const QHeaderView *header = w.dialog->answers->horizontalHeader();
    for (int column = 0; column < w.dialog->answers->columnCount(); ++column)
      QVERIFY(header->sectionSize(column) >= header->sectionSizeHint(column));
    w.Press(Qt::Key_Tab);
    w.Type(QStringLiteral("x"));  // the longest slip's label of those a cell shows often
    w.Press(Qt::Key_Return);
    const QString slip = w.Judgement(0, 1);
    QVERIFY(!slip.isEmpty());
    QVERIFY2(vorlane::sheets::MarkingCellDelegate::JudgementWidth(w.dialog->answers->font(),
                                                                  slip) <= header->sectionSize(1),
             qPrintable(slip));
  }
};

QTEST_MAIN(MarkingDialogLanguageTest)
#include "marking_dialog_language_tests.moc"
