// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up cost: a bare Qt main window with one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
  window.show();
  return QApplication::exec();
}
