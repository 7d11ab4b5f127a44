// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include "controls.h"
#include "utf8_text.h"
#include "window_fixture.h"

using vorlane::AngleText;
using vorlane::ControlDesign;
using vorlane::ControlKind;
using vorlane::kForm1ControlCount;
using vorlane::kForm1Controls;

namespace {

// Drives the real window with keys, clicks and menu actions, and compares what it shows with the
// design table, a separately run exercise generator and fixed texts. Each test builds its own
// WindowFixture, so score, focus and exercise start afresh. Tests that go on to the next exercise
// create a ModalCloser beforehand, because the first exercise done opens a modal notice that holds
// up the call until something closes it. The layout test runs once per designed control and turns
// the widget's class back into a ControlKind to compare it with its row.
ControlKind KindOf(const QWidget *control) {
  if (qobject_cast<const QLabel *>(control)) return ControlKind::Label;
  if (qobject_cast<const QLineEdit *>(control)) return ControlKind::EditBox;
  if (qobject_cast<const QPushButton *>(control)) return ControlKind::Button;
  if (qobject_cast<const QPlainTextEdit *>(control)) return ControlKind::Memo;
  // Labels and memos are QFrames as well, so a panel can only be told by what is left after the
  // more specific casts. Menus have no branch here; the layout rows leave them out.
  return ControlKind::Panel;
}

// Goes by kind alone: a disabled edit box still gives true, so the caller has to combine this with
// the design's disabled flag. Memos count as not taking the focus.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::EditBox || kind == ControlKind::Button;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. A failed QCOMPARE or QVERIFY returns from its slot at once, so later
// checks may rely on earlier ones. One QApplication serves all the tests, so its style and icon
// outlive each window.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTheFirstExercisePosed() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QCOMPARE(f.Feedback(), QStringLiteral("Welcome!"));
    QCOMPARE(f.ScoreTexts(), (QStringList{"0", "0", "0"}));
    // The expected text is computed from the window's own exercise, so this shows that label and
    // exercise agree, not which exercise the seed gives.
    QCOMPARE(w.lBAC->text(), QString::fromStdString(AngleText("BAC", w.exercise().AngleBAC, ".")));
    QCOMPARE(w.lABD->text(), QString::fromStdString(AngleText("ABD", w.exercise().AngleABD, ".")));
    QVERIFY(w.lBAC->text().startsWith("Draw BAC ") && w.lBAC->text().endsWith(" degrees"));
    QCOMPARE(f.Focused(), w.eGuessX);
    QVERIFY(w.buCheckAns->isEnabled());
    QCOMPARE(w.score().DoneCount(), 0u);
    QVERIFY(w.windowTitle().startsWith("Vorlane"));
    QVERIFY(w.windowTitle().endsWith("ver 3 Apr 00"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vorlane"));
    // Form1 is set by the window's constructor and cleared by its destructor, so this holds only
    // while the fixture is alive.
    QCOMPARE(Form1, &w);
  }

  void tabWalksTheFourControlsInOrder() {
    WindowFixture f;
    TForm1 &w = *f.window;
    // The focus starts on X, so the first Tab lands on Y and the fourth comes back round to X. The
    // fifth leaves it on Y, from where two Shift+Tabs must give X and then, wrapping backwards,
    // the next button.
    const QList<QWidget *> order{w.eGuessY, w.buCheckAns, w.buNext, w.eGuessX, w.eGuessY};
    for (QWidget *expected : order) {
      f.Press(Qt::Key_Tab);
      QCOMPARE(f.Focused(), expected);
    }
    f.Press(Qt::Key_Backtab);
    QCOMPARE(f.Focused(), w.eGuessX);
    f.Press(Qt::Key_Backtab);
    QCOMPARE(f.Focused(), w.buNext);
  }

  // Leaves a typed but unchecked answer behind and moves on with the keyboard. The skip must be
  // counted only once the notice has been closed, and the entries must then be cleared.
  void clickForNextShowsTheNoticeBeforeCountingTheSkip() {
    WindowFixture f;
    TForm1 &w = *f.window;
    f.Type("12");
    f.Press(Qt::Key_Tab);
    f.Type("3");
    f.Press(Qt::Key_Tab);
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.buNext);
    // Has to exist before the key is pressed: Press does not return until the notice is closed,
    // and only the closer's timer, running inside the box's event loop, closes it.
    ModalCloser closer;
    f.Press(Qt::Key_Return);

    QCOMPARE(closer.seen.size(), size_t(1));
    const SeenBox &notice = closer.seen.front();
    QCOMPARE(notice.text, QStringLiteral("\"Right\" refers to done right on first attempt!"));
    QCOMPARE(notice.title, QStringLiteral("window_tests"));
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons, 1);
    // Recorded while the box was up: Done still read 0 then, and reads 1 after the box has closed.
    QCOMPARE(notice.doneWhenShown, QStringLiteral("0"));
    const QPoint screenCentre = w.screen()->geometry().center();
    // Allows for rounding when a box is centred: one pixel off both across and down adds up to 2
    // and passes, while two across and one down makes 3 and fails.
    QVERIFY2((notice.frame.center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2")
                            .arg(notice.frame.center().x())
                            .arg(notice.frame.center().y())));

    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "0", "0"}));
    QVERIFY(w.eGuessX->text().isEmpty() && w.eGuessY->text().isEmpty());
    QVERIFY(f.Feedback().isEmpty());
    // Retried, since the window gets its focus back through events that may arrive after the box
    // has gone.
    QTRY_COMPARE(f.Focused(), w.eGuessX);
    QCOMPARE(w.lBAC->text(), QString::fromStdString(AngleText("BAC", w.exercise().AngleBAC, ".")));

    // The notice comes once per window: the second skip raises Done to 2 while the closer has
    // still seen one box.
    w.buNext->click();
    QCOMPARE(closer.seen.size(), size_t(1));
    QCOMPARE(f.ScoreTexts(), (QStringList{"2", "0", "0"}));
  }

  void noticeClosesWithEscapeToo() {
    WindowFixture f;
    ModalCloser closer(Qt::Key_Escape);
    f.window->buNext->click();
    QCOMPARE(closer.seen.size(), size_t(1));
    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "0", "0"}));
  }

  // Runs a second generator in step with the window's, from the same seed and the same points A
  // and B. The window has already posed its first exercise when it is built, so each pass draws
  // and compares before it clicks. One extra or missing draw on either side would put the
  // exercises after it out of step.
  void seededGeneratorPosesTheExpectedExercises() {
    WindowFixture f(".", 99);
    vorlane::Exercise expected;
    expected.Seed(99);
    expected.PointA = {vorlane::Real(0), vorlane::Real(0)};
    expected.PointB = {vorlane::Real(20), vorlane::Real(0)};
    ModalCloser closer;
    for (int i = 0; i < 8; ++i) {
      expected.CrossPoint = expected.PickCrossPoint();
      expected.ComputeAngles();
      QCOMPARE(f.CrossX() + "," + f.CrossY(),
               QString::number(static_cast<int>(expected.CrossPoint.X)) + "," +
                   QString::number(static_cast<int>(expected.CrossPoint.Y)));
      QCOMPARE(f.window->lBAC->text(),
               QString::fromStdString(AngleText("BAC", expected.AngleBAC, ".")));
      QCOMPARE(f.window->lABD->text(),
               QString::fromStdString(AngleText("ABD", expected.AngleABD, ".")));
      f.window->buNext->click();
    }
  }

  void enterClicksTheFocusedButtonOnThePress() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QSignalSpy clicks(w.buNext, &QPushButton::clicked);
    ModalCloser closer;
    w.buNext->setFocus();
    // Press and release are sent apart to show that the click comes with the press. The release
    // adds none, or the count after the keypad Enter would be above 2.
    QTest::keyPress(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QTest::keyRelease(w.windowHandle(), Qt::Key_Return);
    // The focus is put back before each key because going to the next exercise moves it to X.
    w.buNext->setFocus();
    f.Press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 2);
    w.buNext->setFocus();
    f.Press(Qt::Key_Return, Qt::ShiftModifier);
    f.Press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 2);
  }

  // Meta counts as a shift key, as Shift, Ctrl and Alt do: the page treats them alike.
  void enterWithAShiftKeyOnAButtonClicksNothing_data() {
    // The modifier travels as a plain int, and the test turns it back into KeyboardModifiers
    // before the key is sent.
    QTest::addColumn<int>("modifier");
    QTest::newRow("shift") << int(Qt::ShiftModifier);
    QTest::newRow("ctrl") << int(Qt::ControlModifier);
    QTest::newRow("alt") << int(Qt::AltModifier);
    QTest::newRow("meta") << int(Qt::MetaModifier);
  }
  void enterWithAShiftKeyOnAButtonClicksNothing() {
    QFETCH(int, modifier);
    WindowFixture f;
    TForm1 &w = *f.window;
    QSignalSpy clicks(w.buNext, &QPushButton::clicked);
    // Not expected to close anything: if a click did get through, the notice would be closed and
    // the count would fail, instead of the test hanging in the box.
    ModalCloser closer;
    w.buNext->setFocus();
    f.Press(Qt::Key_Return, Qt::KeyboardModifiers(modifier));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(f.Focused(), w.buNext);
  }

  void enterInAnEditBoxClicksNothing() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QSignalSpy next(w.buNext, &QPushButton::clicked);
    QSignalSpy check(w.buCheckAns, &QPushButton::clicked);
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessX);
    w.eGuessY->setFocus();
    // Checked after the press and again after the release, so a click from either half is caught,
    // even if the press has moved the focus to a button.
    QTest::keyPress(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(check.count() + next.count(), 0);
    QTest::keyRelease(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(check.count() + next.count(), 0);
    QVERIFY(!w.buNext->isDefault() && !w.buCheckAns->isDefault());
  }

  // textChanged fires only when the text really differs, so three skips, 0 to 1 to 2 to 3, must
  // give exactly three signals. An extra write of another value in between would raise the count.
  void doneFieldChangesRunThePercentageOnce() {
    WindowFixture f;
    QSignalSpy changes(f.window->eDone, &QLineEdit::textChanged);
    ModalCloser closer;
    for (int i = 0; i < 3; ++i) f.window->buNext->click();
    QCOMPARE(changes.count(), 3);
    QCOMPARE(f.ScoreTexts(), (QStringList{"3", "0", "0"}));
  }

  void windowHasTheDesignedPlaceSizeAndFont() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QCOMPARE(w.centralWidget()->size(), QSize(500, 371));
    // QRect's bottom() is the last row inside the rectangle: a menu bar 22 high at the top ends at
    // 21, and the central widget starts at 22.
    QCOMPARE(w.menuBar()->geometry().bottom() + 1, w.centralWidget()->geometry().top());
    QCOMPARE(w.pos(), QPoint(20, 89));
    QVERIFY(w.maximumSize().width() > 500);
    QCOMPARE(w.font().pixelSize(), 13);
    QVERIFY(w.font().bold());
    // Also run at QT_SCALE_FACTOR=2, where the same layout is drawn at double size.
    const int scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                          ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
                          : 1;
    QCOMPARE(w.devicePixelRatio(), qreal(scale));
  }

  // Every control of the window's design as the window has made it: the instructions and
  // their button once Help has shown them.
  void controlsAreLaidOutAsDesigned_data() {
    // Each row carries only an index into kForm1Controls, and the test looks the design up again
    // from it.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < kForm1ControlCount; ++i) {
      const ControlDesign &design = kForm1Controls[i];
      if (design.kind != ControlKind::MainMenu && design.kind != ControlKind::MenuEntry)
        QTest::newRow(std::string(design.name).c_str()) << static_cast<int>(i);
    }
  }

  void controlsAreLaidOutAsDesigned() {
    QFETCH(int, index);
    const ControlDesign &design = kForm1Controls[index];
    WindowFixture f;
    TForm1 &w = *f.window;
    // Such controls do not exist at all until Help is chosen, so their absence is checked before
    // the trigger and the lookup comes after it.
    if (design.hiddenAtStart) {
      QVERIFY(!w.findChild<QWidget *>(Q(design.name)));
      w.Help1->trigger();
    }
    auto *control = w.findChild<QWidget *>(Q(design.name));
    QVERIFY(control);
    QCOMPARE(KindOf(control), design.kind);
    QWidget *parent =
        design.parent.empty() ? w.clientArea : w.findChild<QWidget *>(Q(design.parent));
    QCOMPARE(control->parentWidget(), parent);

    // Later rules win: a moved control keeps its designed size at a new corner, and one that fills
    // the client area takes that whole rectangle instead.
    QRect place(design.place.left, design.place.top, design.place.width, design.place.height);
    if (design.movedTo) place.moveTo(design.movedTo->left, design.movedTo->top);
    if (design.fillsClient) place = w.clientArea->rect();
    QCOMPARE(control->pos(), place.topLeft());
    if (vorlane::SizedAsDesigned(design))
      QCOMPARE(control->size(), place.size());
    else
      QCOMPARE(control->size(), control->sizeHint());
    QCOMPARE(control->isEnabled(), !design.disabled);
    // Compares the combined effect, not the policy alone: a disabled score field gives false on
    // both sides whatever its focus policy.
    QCOMPARE(control->isEnabled() && control->focusPolicy() != Qt::NoFocus,
             !design.disabled && TakesFocus(design.kind));
    if (auto *label = qobject_cast<QLabel *>(control))
      QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), design.centred);

    QCOMPARE(control->accessibleName(), Q(design.accessibleName));
    if (!design.accessibleDescription.empty())
      QCOMPARE(control->accessibleDescription(), Q(design.accessibleDescription));
    // A label is the buddy of the field it names only while that field is disabled; for an enabled
    // field the buddy must be null. The cast requires that only label rows fill in names.
    if (!design.names.empty()) {
      auto *field = w.findChild<QLineEdit *>(Q(design.names));
      QCOMPARE(static_cast<QLabel *>(control)->buddy(),
               field && !field->isEnabled() ? field : nullptr);
    }

    // Stays empty for panels and memos, so their designed text is compared with nothing and their
    // width check passes trivially.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(control)) shown = label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control)) shown = edit->text();
    if (auto *button = qobject_cast<QPushButton *>(control)) shown = button->text();
    // The angle labels show the first exercise from the start, and the instructions are
    // written as they are first shown.
    const bool written = design.control == vorlane::Control::lBAC ||
                         design.control == vorlane::Control::lABD ||
                         design.kind == ControlKind::Memo;
    if (!written) QCOMPARE(shown, Q(design.text));
    QCOMPARE(control->font().pixelSize(), 13);
    // Nothing is clipped: the text fits inside what the control shows of it.
    const int room = qobject_cast<QPushButton *>(control) ? control->width() - 12
                     : qobject_cast<QLineEdit *>(control) ? control->width() - 6
                                                          : control->width();
    // A button 75 pixels wide leaves 63 for its text, an edit box of that width 69 and a label all
    // 75. On failure the message gives the width the text needs.
    QVERIFY2(control->fontMetrics().horizontalAdvance(shown) <= room,
             qPrintable(QString::number(control->fontMetrics().horizontalAdvance(shown))));
    QVERIFY(control->fontMetrics().height() <= control->height());
  }

  // With the instructions shown, Tab goes through every control that takes the focus, in the
  // design's order, and back to the first.
  void tabGoesThroughTheDesignsSequence() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.Help1->trigger();
    const std::vector<const ControlDesign *> sequence = vorlane::TabSequence(kForm1Controls);
    QCOMPARE(f.Focused(), w.findChild<QWidget *>(Q(sequence.front()->name)));
    // Runs one step past the last entry, where the remainder brings the index back to 0: with six
    // controls, the sixth Tab must reach the first again.
    for (std::size_t i = 1; i <= sequence.size(); ++i) {
      f.Press(Qt::Key_Tab);
      QCOMPARE(f.Focused()->objectName(), Q(sequence[i % sequence.size()]->name));
    }
  }

  void menuEntriesAreAsDesigned() {
    WindowFixture f;
    QStringList designed;
    for (const ControlDesign &design : kForm1Controls)
      if (design.kind == ControlKind::MenuEntry) designed << Q(design.text);
    // Both lists keep their order, so a missing, extra or swapped entry fails as surely as a wrong
    // text.
    QStringList shown;
    for (const QAction *entry : f.window->menuBar()->actions()) shown << entry->text();
    QCOMPARE(shown, designed);
  }

  // Measures sample texts rather than producing them through answers. The feedback label's metrics
  // serve for the angle label too, which holds as long as both use the same font.
  void longestFeedbackAndAnglesFitTheirLabels() {
    WindowFixture f;
    TForm1 &w = *f.window;
    const QFontMetrics metrics = w.lFeedback->fontMetrics();
    QVERIFY(metrics.horizontalAdvance("You are within 12345.6 of the answer") <=
            w.lFeedback->width());
    QVERIFY(metrics.horizontalAdvance("Your X or Y isn't a number.") <= w.lFeedback->width());
    QVERIFY(metrics.horizontalAdvance("Draw ABD 90 degrees") <= w.lABD->width());
  }

  void scoreFieldsAndPanelsAreAsDesigned() {
    WindowFixture f;
    TForm1 &w = *f.window;
    for (QLineEdit *field : {w.eDone, w.eRight, w.ePercentRt}) {
      QVERIFY(!field->isEnabled());
      QCOMPARE(field->parentWidget(), w.paScores);
    }
    for (QFrame *panel : {w.paScores, w.Panel1}) {
      QCOMPARE(panel->frameShape(), QFrame::Panel);
      QCOMPARE(panel->frameShadow(), QFrame::Raised);
    }
    QCOMPARE(w.eGuessX->parentWidget(), w.Panel1);
    QVERIFY(w.lFeedback->alignment() & Qt::AlignHCenter);
    QVERIFY(w.Label1->alignment() & Qt::AlignHCenter);
  }

  // The window's icon, as the X server is told it: each size with its pixels, as words.
  void theWindowIconIsThePicture() {
    WindowFixture f;
    // Flattens each size into width, height and then the pixels row by row, so a 2 by 1 picture
    // becomes four words.
    const auto words = [](const QIcon &icon) {
      QList<QList<quint32>> sizes;
      for (const QSize size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QList<quint32> data{quint32(image.width()), quint32(image.height())};
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) data << image.pixel(x, y);
        sizes << data;
      }
      return sizes;
    };
    const QList<QList<quint32>> shown = words(QApplication::windowIcon());
    // Checked first, because two icons that both failed to load would give equal, empty lists.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown, words(QIcon(QStringLiteral(VORLANE_WINDOW_ICON_PNG))));
  }

  // The » that the menu bar shows when its menus do not fit: the style's own icon.
  void theMenuBarExtensionShowsTheStylesIcon() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.resize(40, w.height());
    // Qt itself gives its extension button this object name, so the lookup depends on Qt's
    // internals.
    auto *extension =
        w.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QTRY_VERIFY(extension->isVisible());
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    // Taken from the base style beneath the proxy, so an icon replaced by the proxy would show up
    // as a difference.
    const QIcon expected =
        proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // An icon may give a smaller picture than asked for, so the actual size is compared as well as
    // the pixels.
    for (const int side : {8, 16, 32}) {
      QCOMPARE(extension->icon().actualSize(QSize(side, side)),
               expected.actualSize(QSize(side, side)));
      QCOMPARE(extension->icon().pixmap(side).toImage(), expected.pixmap(side).toImage());
    }
  }
};

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(WindowTest)
#include "window_tests.moc"
