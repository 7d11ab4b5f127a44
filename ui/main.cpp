// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "decimal_separator.h"
#include "information_options.h"
#include "program_start.h"
#include "tform1.h"

int main(int argc, char *argv[]) {
  if (const auto text = InformationRequested(argc, argv, VORLANE_VERSION)) {
    std::printf("%s", text->c_str());
    return 0;
  }
  // With no display there is no window to open: say so, rather than abort.
  const auto application = StartApplication(argc, argv, 1);
  UseShippedFont();
  QApplication::setApplicationVersion(QStringLiteral(VORLANE_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.vorlane"));
  TForm1 window(SystemDecimalSeparator());
  Form1->show();
  return QApplication::exec();
}
