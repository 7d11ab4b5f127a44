// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_start.h"

#include <QFileInfo>
#include <QFont>
#include <cstdio>
#include <cstdlib>

namespace {

int exitStatusWithoutWindows = 1;
QByteArray programName;
QtMessageHandler qtHandler = nullptr;

// Qt's one fatal message while the application object is made is that it found no
// platform it could open windows on; the warnings before it say which display failed.
void ExitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type != QtFatalMsg) return qtHandler(type, context, message);
  std::fprintf(stderr, "%s: no display to open a window on\n", programName.constData());
  std::fflush(stderr);
  std::_Exit(exitStatusWithoutWindows);
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv, int exitStatus) {
  exitStatusWithoutWindows = exitStatus;
  programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
  qtHandler = qInstallMessageHandler(ExitOnFatal);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(qtHandler);
  return application;
}

void UseShippedFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Liberation Sans")});
  QApplication::setFont(font);
}
