// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "marking_dialog.h"
#include "message_boxes.h"
#include "sheets_dialog.h"
#include "tform1.h"

namespace {

// Each key that reaches a control of `window` at once, with the texts of those that claim
// it: the Alt+letter of an underlined letter, and any other shortcut.
QMap<QString, QStringList> ClaimedKeys(QWidget *window) {
  // Texts gather under the key's written form, such as "Alt+P", so two controls with the same key
  // land in one list whichever kind of control they are.
  QMap<QString, QStringList> claims;
  const auto claim = [&claims](const QString &text, const QKeySequence &key) {
    // Text without an underlined letter gives an empty key. Kept, such texts would all pile up
    // under the empty string and look like a clash.
    if (!key.isEmpty()) claims[key.toString()] << text;
  };
  QSet<QAction *> actions;  // one action may be offered by several controls
  QList<QWidget *> widgets = window->findChildren<QWidget *>();
  // findChildren() leaves out the window itself, whose own actions must be searched too.
  widgets.prepend(window);
  for (QWidget *widget : widgets) {
    // Child dialogs are found as descendants, but their keys belong to another window. Controls on
    // a hidden page are passed over too, so two pages never shown together may share a letter.
    if (widget->window() != window || !widget->isVisibleTo(window)) continue;
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
      // A button derives its shortcut from the underlined letter of its text unless another is
      // set, so this one call covers both.
      claim(button->text(), button->shortcut());
    } else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy()) {
      // A label's underlined letter does something only when there is a buddy to take the focus.
      claim(label->text(), QKeySequence::mnemonic(label->text()));
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
      claim(group->title(), QKeySequence::mnemonic(group->title()));
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
      for (int i = 0; i < tabs->count(); ++i)
        claim(tabs->tabText(i), QKeySequence::mnemonic(tabs->tabText(i)));
    }
    const bool menuBar = qobject_cast<QMenuBar *>(widget) != nullptr;
    for (QAction *action : widget->actions()) {
      // Without the set, an action offered by both a menu and the window would be claimed twice
      // and clash with itself.
      if (!action->isVisible() || actions.contains(action)) continue;
      actions.insert(action);
      // The underlined letter of an action's text is counted only in the menu bar, where Alt and
      // the letter open a menu directly.
      if (menuBar) claim(action->text(), QKeySequence::mnemonic(action->text()));
      for (const QKeySequence &key : action->shortcuts()) claim(action->text(), key);
    }
  }
  // A shortcut answers only while the control it belongs to is shown.
  for (QShortcut *shortcut : window->findChildren<QShortcut *>()) {
    // The parent need not be a widget; a shortcut without a widget as parent is counted whenever
    // it is enabled.
    auto *owner = qobject_cast<QWidget *>(shortcut->parent());
    if (shortcut->isEnabled() && (!owner || owner->isVisibleTo(window)))
      claim(shortcut->objectName(), shortcut->key());
  }
  return claims;
}

// "Alt+P: '&Pupils:' and '&Print…'" for each key claimed twice.
QStringList Clashes(const QMap<QString, QStringList> &claims) {
  QStringList clashes;
  for (auto claim = claims.begin(); claim != claims.end(); ++claim) {
    // Texts are not made unique, so two controls with the same text and key are still a clash.
    if (claim.value().size() > 1)
      clashes << claim.key() + ": '" + claim.value().join(QStringLiteral("' and '")) + "'";
  }
  return clashes;
}

// Waits for a modal box, notes the keys it gives out, and closes it with Escape.
class BoxWatcher : public QObject {
 public:
  // A modal box can run its own event loop and hold up the code that opened it, so the box is
  // dealt with from a timer, which that loop still serves. The watcher must therefore exist before
  // the box is opened.
  BoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget *box = QApplication::activeModalWidget();
      // The box can stay active for some ticks after Escape; handled_ keeps it from being taken
      // twice. As a QPointer it clears itself when the box is destroyed, so a later box at the
      // same address is still noticed.
      if (!box || !box->isVisible() || box == handled_) return;
      handled_ = box;
      // The keys are read before Escape is sent, since afterwards the box may be hidden or gone. A
      // further box would replace these claims with its own.
      claims = ClaimedKeys(box);
      seen = true;
      QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    timer_.start(5);
  }
  bool seen = false;
  QMap<QString, QStringList> claims;

 private:
  QTimer timer_;
  QPointer<QWidget> handled_;
};

using vorlane::sheets::SheetsDialog;

void Show(QWidget &window) {
  window.show();
  // Key presses reach shortcuts only in an active window. qFatal ends the whole run, as a QVERIFY
  // here would merely return from this helper.
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the window did not become active");
}

// How each window or box is reached, handing it (or, for a modal box, nothing) back.
using Opening = std::function<QWidget *(QTemporaryDir &folder)>;

}  // namespace

// Lets an Opening be held in a test data column; the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Opening)

class ShortcutLetterTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows only store the functions. Each is called later by the test itself, with that run's
  // temporary folder.
  void noTwoControlsShareAKey_data() {
    QTest::addColumn<Opening>("open");  // returns the window, or nothing for a modal box
    QTest::newRow("Vorlane's window") << Opening([this](QTemporaryDir &) {
      Show(*vorlane());
      return vorlane();
    });
    QTest::newRow("Vorlane's window with the instructions") << Opening([this](QTemporaryDir &) {
      Show(*vorlane());
      vorlane()->Help1->trigger();
      return vorlane();
    });
    QTest::newRow("Vorlane's notice box") << Opening([this](QTemporaryDir &) -> QWidget * {
      Show(*vorlane());
      ShowMessage(vorlane(), QStringLiteral("A notice"));
      return nullptr;
    });
    QTest::newRow("Vorlane's error box") << Opening([this](QTemporaryDir &) -> QWidget * {
      Show(*vorlane());
      ShowErrorBox(vorlane(), QStringLiteral("A failure."));
      return nullptr;
    });
    QTest::newRow("the Sheets window") << Opening([this](QTemporaryDir &) {
      Show(*sheets());
      return sheets();
    });
    QTest::newRow("the Sheets warning") << Opening([this](QTemporaryDir &) -> QWidget * {
      Show(*sheets());
      // The row depends on this code being refused, so that Return brings up a box.
      sheets()->code->setText(QStringLiteral("lucky"));
      QTest::keyClick(sheets()->windowHandle(), Qt::Key_Return);
      return nullptr;
    });
    QTest::newRow("the Sheets question before replacing")
        << Opening([this](QTemporaryDir &folder) -> QWidget * {
             // The file must exist before saving, so that there is something to replace. The
             // chooser set below answers with its path in place of a file dialog.
             QFile there(folder.filePath(QStringLiteral("class.pdf")));
             there.open(QIODevice::WriteOnly);
             // The chooser holds a reference to the test's local folder, while the window lives on
             // until cleanup(), so it must not be called once the test has returned.
             sheets()->setChooseSavePath([&folder](QWidget *, const QString &) {
               return folder.filePath(QStringLiteral("class.pdf"));
             });
             Show(*sheets());
             QTest::keyClick(sheets()->windowHandle(), Qt::Key_S, Qt::AltModifier);
             return nullptr;
           });
    QTest::newRow("the Sheets file dialog") << Opening([this](QTemporaryDir &) -> QWidget * {
      Show(*sheets());
      QTest::keyClick(sheets()->windowHandle(), Qt::Key_S, Qt::AltModifier);
      return nullptr;
    });
    QTest::newRow("the Sheets print dialog") << Opening([this](QTemporaryDir &) -> QWidget * {
      Show(*sheets());
      QTest::keyClick(sheets()->windowHandle(), Qt::Key_P, Qt::AltModifier);
      return nullptr;
    });
  }
  void noTwoControlsShareAKeyWhenMarking_data() {
    QTest::addColumn<Opening>("open");
    QTest::newRow("the Sheets warning without a set code to mark")
        << Opening([this](QTemporaryDir &) -> QWidget * {
             Show(*sheets());
             QTest::keyClick(sheets()->windowHandle(), Qt::Key_M, Qt::AltModifier);
             return nullptr;
           });
    QTest::newRow("the marking window") << Opening([this](QTemporaryDir &folder) -> QWidget * {
      // Set before Alt+M, so that marking uses the temporary folder from the start.
      sheets()->setMarkingFolder(folder.path());
      sheets()->code->setText(QStringLiteral("7"));
      Show(*sheets());
      QTest::keyClick(sheets()->windowHandle(), Qt::Key_M, Qt::AltModifier);
      QWidget *marking = nullptr;
      // The window need not exist as soon as the key is sent, so it is looked for every 10 ms, up
      // to 500 times, about 5 seconds in all.
      for (int wait = 0; wait < 500 && !marking; ++wait) {
        QTest::qWait(10);
        marking = sheets()->findChild<vorlane::sheets::MarkingDialog *>();
      }
      if (!marking) qFatal("Mark answers opened no window");
      Show(*marking);
      return marking;
    });
  }
  // QFETCH reads the row of the running test function, so the shared body works on the marking
  // rows here.
  void noTwoControlsShareAKeyWhenMarking() { noTwoControlsShareAKey(); }

  void noTwoControlsShareAKey() {
    QFETCH(Opening, open);
    QTemporaryDir folder;
    // Must be made before open() is called, which may not return until the watcher has closed the
    // box.
    BoxWatcher boxes;
    QMap<QString, QStringList> claims;
    if (QWidget *window = open(folder)) {
      claims = ClaimedKeys(window);
    } else {
      // Also fails the row when the expected box never appears, instead of passing with no claims.
      QTRY_VERIFY(boxes.seen);
      claims = boxes.claims;
    }
    const QStringList clashes = Clashes(claims);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
  }
  // Runs after each row, so the next one builds its windows afresh and inherits no text, folder or
  // chooser.
  void cleanup() {
    vorlane_.reset();
    sheets_.reset();
  }

  // The same search finds a clash where there is one.
  void aClashIsFound() {
    // Guards the other tests, which would pass on nothing if the search missed controls. The label
    // and the first button both claim Alt+P, while Alt+S is claimed once and stays out of the
    // result.
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *field = new QLineEdit;
    auto *label = new QLabel(QStringLiteral("&Pupils:"));
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(new QPushButton(QStringLiteral("&Print…")));
    layout->addWidget(new QPushButton(QStringLiteral("&Save")));
    Show(dialog);
    QCOMPARE(Clashes(ClaimedKeys(&dialog)), QStringList{"Alt+P: '&Pupils:' and '&Print…'"});
  }

 private:
  TForm1 *vorlane() {
    // Made on first use, so a row builds only the window it asks for, and repeated calls within a
    // row give the same one.
    if (!vorlane_) vorlane_ = std::make_unique<TForm1>(".", 2024);
    return vorlane_.get();
  }
  SheetsDialog *sheets() {
    if (!sheets_) sheets_ = std::make_unique<SheetsDialog>();
    return sheets_.get();
  }
  std::unique_ptr<TForm1> vorlane_;
  std::unique_ptr<SheetsDialog> sheets_;
};

QTEST_MAIN(ShortcutLetterTest)
#include "shortcut_letter_tests.moc"
