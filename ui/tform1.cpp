// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>

#include "accessibility.h"
#include "announcer.h"
#include "application_look.h"
#include "controls.h"
#include "held_keys.h"
#include "tform1_view.h"
#include "utf8_text.h"

using vorlane::Control;

TForm1 *Form1 = nullptr;

namespace {

// The client area: the designed outer size less a usual frame and menu bar.
constexpr QSize kClientSize(vorlane::kClientWidth, vorlane::kClientHeight);
constexpr QPoint kDesignedPlace(vorlane::kForm1Design.place.left, vorlane::kForm1Design.place.top);

}  // namespace

TForm1::TForm1(std::string decimalSeparator, std::optional<std::uint32_t> fixedSeed)
    : view_(std::make_unique<View>(*this)), form_(*view_, std::move(decimalSeparator), fixedSeed) {
  Form1 = this;
  SetUpApplicationLook();
  InstallAccessibleInterfaces();
  DeliverHeldKeysAsRepeats();
  const std::string_view caption = vorlane::kForm1Design.caption;
  setWindowTitle(Q(caption));
  // Stands in for the bold System font: Liberation Sans has Arial's metrics, and every
  // text fits its control at this size.
  QFont font;
  font.setFamilies(
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
  font.setPixelSize(13);
  font.setBold(true);
  setFont(font);

  // An edit box lays out its text once with the application's font before it takes the
  // window's; lending it the window's font for that moment spares loading a second font.
  const QFont applicationFont = QApplication::font();
  QApplication::setFont(font);
  CreateControls();
  CreateMenu();
  QApplication::setFont(applicationFont);
  resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
  move(kDesignedPlace);
  ConnectHandlers();
  form_.FormCreate();
  view_->SetFocus(vorlane::AnswerForm::kFirstFocus);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ConnectHandlers() {
  const auto click = [this](Control control) { return [this, control] { form_.Click(control); }; };
  connect(buNext, &QPushButton::clicked, this, click(Control::buNext));
  connect(buCheckAns, &QPushButton::clicked, this, click(Control::buCheckAns));
  connect(Help1, &QAction::triggered, this, click(Control::Help1));
  connect(Quit1, &QAction::triggered, this, click(Control::Quit1));
  connect(announcer, &Announcer::settled, this, [this] { form_.Settled(); });
  // The menu bar takes an Enter that chooses an entry; its release then goes to the control
  // that had the focus before.
  for (QWidget *control :
       std::initializer_list<QWidget *>{this, eGuessX, eGuessY, buCheckAns, buNext, menuBar()})
    view_->Watch(control);
}
