// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "command_line.h"
#include "language_choice.h"
#include "message.h"
#include "program_start.h"
#include "sans_fonts.h"
#include "sheets_dialog.h"

namespace {

// Every page is measured in Liberation Sans: without its files nothing can be laid out, and a
// teacher is told which package brings them rather than seeing the program fall over.
bool FontsReadable(bool window) {
  try {
    vorlane::sheets::SansFace(false);
    vorlane::sheets::SansFace(true);
    return true;
  } catch (const std::exception &failure) {
    // TRANSLATORS: %1 says which font file could not be read.
    const auto missing =
        vorlane::catalogue::Say("%1; the package fonts-liberation brings it.", failure.what());
    const QString message = QString::fromStdString(
        "vorlane-sheets: " + Worded(missing, vorlane::catalogue::DesktopLanguage()));
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (window) QMessageBox::critical(nullptr, QStringLiteral("Vorlane Sheets"), message);
    return false;
  }
}

}  // namespace

int main(int argc, char *argv[]) {
  // The command line opens no window, so it needs no display, nor one that can be reached
  // (a stale DISPLAY over ssh); with no display there is no window to open either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      (argc > 1 ||
       (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1) {
    vorlane::sheets::QuietenStartUpNotices();
    // The usage line names the program, not the path it was started by.
    argv[0] = const_cast<char *>("vorlane-sheets");
  }
  const auto application = StartApplication(argc, argv, vorlane::sheets::kExitBadInput);
  UseShippedFont();
  QApplication::setApplicationName(QStringLiteral("vorlane-sheets"));
  QApplication::setApplicationVersion(QStringLiteral(VORLANE_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.sheets"));

  const bool window = argc == 1 && QGuiApplication::platformName() != QLatin1String("offscreen");
  if (!FontsReadable(window)) return vorlane::sheets::kExitBadInput;
  // The application took its own options out of argv; what is left, as given.
  if (argc > 1) return vorlane::sheets::RunCommandLine({argv, argv + argc});
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    const auto message = vorlane::catalogue::Say(
        "no display to open a window on; give options to make a set from the command line (see "
        "--help).");
    std::fprintf(stderr, "vorlane-sheets: %s\n",
                 Worded(message, vorlane::catalogue::DesktopLanguage()).c_str());
    return vorlane::sheets::kExitBadInput;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorlane/vorlane.png")));
  vorlane::sheets::SheetsDialog dialog;
  dialog.show();
  return QApplication::exec();
}
